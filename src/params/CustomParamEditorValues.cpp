/*
 * Turns an editor's value into stored text and into SQL, and supplies initial and default values.
 * Both text forms start from a variant and branch on its type, but SQL takes it from GetSqlValue,
 * which a derived class may override. String values pass through Tidied on either path, so the
 * flags for look-alikes and trimming act on what is stored as well as on what is queried.
 * SubstituteSql checks validity before it builds any SQL.
 */
#include "params/CustomParamEditor.h"

#include "Common/localization/Localization.h"
#include "Common/numbers/NumberText.h"
#include "Common/text/Cyrillic.h"
#include "Common/text/SqlLike.h"
#include "Common/text/StringRoutines.h"
#include "params/SqlLiterals.h"
#include "platform/runtime/Text.h"

namespace {

constexpr int StoredDecimals = 12;
constexpr int SqlDecimals = 6;

QString PhraseOf(ParamDataType type)
{
    switch (type) {
    case PDT_String:
        return "строкового параметра";
    case PDT_Integer:
        return "целочисленного параметра";
    case PDT_Float:
        return "числового параметра";
    case PDT_Date:
        return "параметра типа дата";
    case PDT_Boolean:
        return "логического параметра";
    case PDT_Period:
        return "параметра типа период времени";
    }
    return "параметра";
}

} // namespace

void CCustomParamEditor::ResetValue()
{
    SetValue(HasFlag(pfRequired) ? GetDefaultValue() : Null());
}

// Recognised by the brackets alone: "[1+2]" loses its first character, then its last, and yields
// "1+2". Other text gives nullopt and is used literally.
std::optional<QString> CCustomParamEditor::InitExpression() const
{
    if (!InitText.startsWith(u'[') || !InitText.endsWith(u']'))
        return std::nullopt;
    return InitText.mid(1).chopped(1);
}

void CCustomParamEditor::SetDefault()
{
    // An empty initial text means Null or the required default, and errors from that path keep
    // their own message.
    if (InitText.isEmpty())
        return ResetValue();
    // A failed evaluation and a value the editor rejects both end in the same message.
    try {
        const std::optional<QString> expression = InitExpression();
        SetValue(expression ? EvaluateExpression(*expression) : InitText);
    } catch (const Exception&) {
        throw Exception(Localize("Неверно введенные данные по умолчанию"));
    }
}

bool CCustomParamEditor::IsValid() const
{
    const Variant value = GetSqlValue();
    // Null is refused only for a required parameter that is visible; a hidden one may stay Null
    // because the user cannot fill it in.
    return !value.IsEmpty() && !(value.IsNull() && HasFlag(pfRequired) && Visible);
}

QString CCustomParamEditor::Tidied(QString text) const
{
    if (HasFlag(pfCyrillic))
        ReplaceLatinLookalikes(text);
    return HasFlag(pfTrimmed) ? Trim(text) : text;
}

QString CCustomParamEditor::GetValueText() const
{
    const Variant value = GetValue();
    switch (value.Type()) {
    case varDate:
        return DateToStr(value.ToDateTime());
    case varBoolean:
        return value.ToBool() ? "1" : "0";
    case varDouble:
        return FloatToStrTrimmed(value.ToDouble(), StoredDecimals);
    default:
        return value.IsString() ? Tidied(value.Text()) : VarToStr(value);
    }
}

bool CCustomParamEditor::SameValueText(QString text) const
{
    // Nothing would be written in these cases, so the stored text counts as unchanged whatever it
    // is.
    if (IsDecoration() || !Visible || DontStore)
        return true;
    // Both sides are brought to a single line, so a difference in line breaks alone does not count
    // as a change.
    QString own = GetValueText();
    TextToSingleLine(own);
    TextToSingleLine(text);
    return own == text;
}

QString CCustomParamEditor::GetSqlText() const
{
    // The order decides between flags. While hidden, "p" wins over "P" and gives no text; without
    // either the result is "null", even for a parameter that is not stored. Only visible editors,
    // or hidden ones with "P", reach the checks below.
    if (!Visible && HasFlag(pfNoSqlWhileHidden))
        return {};
    if (!Visible && !HasFlag(pfSqlWhileHidden))
        return "null";
    if (DontStore)
        return {};
    return HasFlag(pfBound) ? ":" + Name : SqlLiteralOf(GetSqlValue());
}

QString CCustomParamEditor::SqlLiteralOf(const Variant& value) const
{
    if (value.IsString()) {
        // Pattern characters are escaped before tidying, and quoting comes last so that it covers
        // the final text.
        const QString text = Tidied(HasFlag(pfLikePattern) ? EscapeSqlLikePattern(value.Text(), true) : value.Text());
        return HasFlag(pfUnquoted) ? text : QuoteSqlText(text);
    }
    switch (value.Type()) {
    case varEmpty:
    case varNull:
        return "null";
    case varSmallint:
    case varInteger:
        return value.ToString();
    case varSingle:
    case varDouble:
        return FloatToStrFixed(value.ToDouble(), SqlDecimals);
    case varDate:
        return "'" + FormatDateTime("yyyy-mm-dd", value.ToDateTime()) + "'";
    case varBoolean:
        return value.ToBool() ? "1" : "0";
    default:
        throw Exception(Localize("Неизвестный тип данных параметра для SQL запроса"));
    }
}

qsizetype CCustomParamEditor::SubstituteSql(QString& sql, qsizetype start, qsizetype end) const
{
    // Checked first, so an invalid value raises while the query text is still untouched.
    if (!IsValid())
        throw Exception(Localize("Некорректное значение ") + Localize(PhraseOf(DataType)) + " {" + Name + "} (" +
                        Caption + ")");
    return ReplaceWithSqlLiteral(sql, start, end, GetSqlText());
}
