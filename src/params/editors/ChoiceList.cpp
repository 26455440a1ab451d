#include "params/editors/ChoiceList.h"

#include "Common/localization/Localization.h"
#include "Common/numbers/NumberText.h"
#include "Common/text/ParseUtils.h"
#include "params/TextScanning.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace {

/// The value in the form that the editor compares with stored texts.
QString CheckedValue(const QString& value, ParamDataType type)
{
    if (value.isEmpty())
        return value;
    try {
        if (type == PDT_Integer)
            StrToInt(value);
        else if (type == PDT_Float)
            str_ToDouble(value);
        return type == PDT_Date ? DateToStr(StrToDateTime(value)) : value;
    } catch (const EConvertError&) {
        throw Exception(Localize("Одно или несколько значений параметра выбора не совпадают с типом параметра"));
    }
}

/// Takes the quote character at `position` and returns the position behind it. A quote opens only an empty part.
qsizetype TakeQuote(const QString& text, qsizetype position, QChar& openQuote, QString& part)
{
    const QChar quote = text[position++];
    if (quote == openQuote && CharAt(text, position) == quote) {
        part += quote;
        return position + 1;
    }
    if (quote == openQuote)
        openQuote = {};
    else if (part.isEmpty())
        openQuote = quote;
    else
        part += quote;
    return position;
}

} // namespace

CChoiceList ParseChoiceList(const QString& text, ParamDataType type)
{
    CChoiceList list;
    QString part, caption;
    QChar openQuote;
    qsizetype position = std::find_if_not(text.begin(), text.end(), IsSpaceChar) - text.begin();
    for (; position <= text.size(); ++position) {
        if (IsQuoteChar(CharAt(text, position)))
            position = TakeQuote(text, position, openQuote, part);
        const QChar ch = CharAt(text, position);
        if (ch == u'|' && openQuote.isNull()) {
            caption = Trim(std::exchange(part, {}));
        } else if (position == text.size() || (ch == u',' && openQuote.isNull())) {
            list.Values += CheckedValue(Trim(std::exchange(part, {})), type);
            list.Captions += caption.isEmpty() ? list.Values.back() : std::exchange(caption, {});
        } else if (ch != u'\r' && ch != u'\n') {
            part += ch;
        }
    }
    return list;
}
