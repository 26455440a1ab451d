/*
 * Converts between the values a dataset holds and the types, texts and formats that callers and
 * controls use. A field stores no row data: reads go to the dataset, which picks the row, and
 * writes pass through ToFieldType into the dataset's edit buffer. Display text and editable text
 * take separate paths, and OnGetText can replace both. Changes of type, format or alignment are
 * announced to the links through the dataset.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/DataSet.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Stream.h"
#include "platform/runtime/Text.h"

namespace {

constexpr int MemoPreviewLength = 255;
constexpr int MaxTextDisplayWidth = 40;
constexpr int SecondsPerDay = 24 * 60 * 60;

// Cut before splitting, so a huge memo costs no more than a short one. Line breaks turn into
// spaces, and a text of 300 characters gives its first 255 and an ellipsis.
QString MemoPreview(const QString& text)
{
    const QString line = SplitLines(QStringView(text).left(MemoPreviewLength)).join(u' ');
    return text.size() > MemoPreviewLength ? line + u'…' : line;
}

/// A time on the server is a span: it may be negative or longer than a day.
QString TimeSpanToStr(double days)
{
    // Rounded as a whole, so 59.6 seconds carry over to 0:01:00. The sign is written separately:
    // -1.5 days are 129600 seconds and give "-36:00:00".
    const int64_t seconds = RoundHalfEven(std::abs(days) * SecondsPerDay);
    return QString::asprintf("%s%lld:%02d:%02d", days < 0 ? "-" : "", qlonglong(seconds / 3600), int(seconds / 60 % 60),
                             int(seconds % 60));
}

Variant ConvertValue(const Variant& value, TFieldType type)
{
    switch (ValueKindOf(type)) {
    case TValueKind::Integer:
        return type == ftLargeint ? Variant(value.ToInt64()) : Variant(value.ToInt());
    case TValueKind::Float:
        return value.ToDouble();
    case TValueKind::Boolean:
        return value.ToBool();
    case TValueKind::DateTime:
        // A pure date field drops the time of day.
        return type == ftDate ? DateOf(value.ToDateTime()) : value.ToDateTime();
    default:
        return value.ToString();
    }
}

} // namespace

TField::TField(TDataSet& dataSet, const TFieldDef& definition, int index)
    : FDataSet(dataSet), FDefinition(definition), FIndex(index), FKind(ValueKindOf(definition.DataType)),
      FAlignment(IsNumeric() ? Qt::AlignRight : Qt::AlignLeft)
{
}

void TField::SetBlobType(TFieldType type)
{
    const auto isLargeObject = [](TFieldType tested) { return tested == ftBlob || IsMemoFieldType(tested); };
    if (!isLargeObject(GetDataType()) || !isLargeObject(type))
        DatabaseError(TranslateMessage("Field '%1' is not a large object").arg(GetFieldName()));
    FDefinition.DataType = type;
    // The kind has to follow the type, since reading, converting and display branch on it.
    FKind = ValueKindOf(type);
    FDataSet.NotifyLayoutChanged();
}

bool TField::IsNull() const
{
    return FDataSet.FieldIsNull(FIndex);
}

Variant TField::GetValue() const
{
    return FDataSet.ReadField(FIndex);
}

QString TField::TextOf(const Variant& value) const
{
    if (value.IsNull())
        return {};
    return GetDataType() == ftTime ? TimeSpanToStr(value.ToDateTime()) : value.ToString();
}

QString TField::GetAsString() const
{
    return TextOf(GetValue());
}

int TField::GetAsInteger() const
{
    const Variant value = GetValue();
    // Null reads as 0, and a boolean goes through ToBool to give 1 or 0. The two getters below do
    // the same.
    return value.IsNull() ? 0 : FKind == TValueKind::Boolean ? int(value.ToBool()) : value.ToInt();
}

std::int64_t TField::GetAsLargeInt() const
{
    const Variant value = GetValue();
    return value.IsNull() ? 0 : FKind == TValueKind::Boolean ? int(value.ToBool()) : value.ToInt64();
}

double TField::GetAsFloat() const
{
    const Variant value = GetValue();
    return value.IsNull() ? 0 : FKind == TValueKind::Boolean ? int(value.ToBool()) : value.ToDouble();
}

bool TField::GetAsBoolean() const
{
    const Variant value = GetValue();
    // Null and empty text count as false without a conversion being tried.
    return !value.IsNull() && !(value.IsString() && value.Text().isEmpty()) && value.ToBool();
}

TDateTime TField::GetAsDateTime() const
{
    const Variant value = GetValue();
    return value.IsNull() ? TDateTime() : value.ToDateTime();
}

QByteArray TField::GetAsBytes() const
{
    QByteArray bytes = FDataSet.ReadFieldBytes(FIndex);
    // Gives the caller bytes of its own that do not depend on the dataset's memory. SaveToStream
    // can skip this copy because it uses the bytes at once.
    bytes.detach();
    return bytes;
}

std::optional<std::string_view> TField::GetStoredText() const
{
    return FDataSet.ReadFieldStoredText(FIndex);
}

void TField::SaveToStream(TStream& stream) const
{
    stream.WriteBytes(FDataSet.ReadFieldBytes(FIndex));
}

Variant TField::ToFieldType(const Variant& value) const
{
    // Spaces alone mean null for a number, date or boolean, but are kept as they are in a text
    // field.
    const bool blank = FKind != TValueKind::Text && value.IsString() && Trim(value.Text()).isEmpty();
    if (value.IsNullOrEmpty() || blank)
        return Null();
    try {
        return ConvertValue(value, GetDataType());
    } catch (const EVariantError&) {
        // The conversion error is replaced by one that names the field and the refused value.
        DatabaseError(
            TranslateMessage("'%1' is not a valid value for field '%2'").arg(value.ToString(), GetFieldName()));
    }
}

void TField::SetValue(const Variant& value)
{
    // Converted first, so a bad value raises before the edit buffer is touched.
    FDataSet.WriteField(*this, ToFieldType(value));
}

void TField::SetAsString(const QString& value)
{
    SetValue(value);
}

void TField::SetAsInteger(int value)
{
    SetValue(value);
}

void TField::SetAsBoolean(bool value)
{
    // Numeric fields hold booleans as 1 and 0.
    SetValue(IsNumeric() ? Variant(int(value)) : Variant(value));
}

QString TField::GetDisplayText() const
{
    if (OnGetText) {
        QString text;
        // The last argument is true for text to show and false, in GetText, for text to edit.
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    // Answered from the null test alone, without reading the content.
    if (FKind == TValueKind::Bytes)
        return IsNull() ? QString() : QStringLiteral("(BLOB)");
    return DisplayTextOf(GetValue());
}

// Works on a value passed in, without regard to OnGetText. The format applies to numbers and
// date-times; a null skips it and ends as empty text.
QString TField::DisplayTextOf(const Variant& value) const
{
    if (!value.IsNull() && !FDisplayFormat.isEmpty()) {
        if (IsNumeric())
            return FormatFloat(FDisplayFormat, value.ToDouble());
        if (FKind == TValueKind::DateTime)
            return FormatDateTime(FDisplayFormat, value.ToDateTime());
    }
    return IsMemo() ? MemoPreview(TextOf(value)) : TextOf(value);
}

QString TField::GetText() const
{
    if (!OnGetText)
        return GetAsString();
    QString text;
    OnGetText(const_cast<TField*>(this), text, false);
    return text;
}

void TField::SetText(const QString& text)
{
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

// Judges one character without its neighbours, so "1-2" passes here; the text as a whole is tested
// only when ToFieldType converts it. The decimal separator and the exponent are accepted for
// floating-point fields alone.
bool TField::IsValidChar(QChar character) const
{
    if (!IsNumeric() || (character >= u'0' && character <= u'9') || character == u'+' || character == u'-')
        return true;
    return FKind == TValueKind::Float &&
           (character == FormatSettings().DecimalSeparator || character.toUpper() == u'E');
}

void TField::SetDisplayFormat(const QString& format)
{
    // std::exchange returns the former format, so links are asked to lay out again only after a
    // real change.
    if (std::exchange(FDisplayFormat, format) != format)
        FDataSet.NotifyLayoutChanged();
}

void TField::SetAlignment(Qt::Alignment alignment)
{
    if (std::exchange(FAlignment, alignment) != alignment)
        FDataSet.NotifyLayoutChanged();
}

int TField::GetDisplayWidth() const
{
    switch (GetDataType()) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
        // A size of 0 still gets width 1, and a size of 250 is held to 40.
        return std::clamp(GetSize(), 1, MaxTextDisplayWidth);
    case ftMemo:
    case ftWideMemo:
        return MaxTextDisplayWidth;
    case ftBoolean:
        return 5;
    case ftBCD:
    case ftLargeint:
        return 15;
    case ftDateTime:
        return 18;
    default:
        return 10;
    }
}

bool TField::GetCanModify() const
{
    return !FReadOnly && FDataSet.GetCanModify();
}
