/*
 * Converts typed values into the form in which a query will write them. Numbers, dates and NULL
 * become finished SQL here, while text and bytes are kept raw and quoted only when the statement
 * is built.
 */
#include "platform/mysql/Param.h"

#include "platform/dataset/DatabaseError.h"

#include <charconv>

namespace {

void CheckValue(bool valid, const QString& name)
{
    if (!valid)
        DatabaseError(TranslateMessage("Invalid value of parameter '%1'").arg(name));
}

QByteArray DateText(TDateTime value)
{
    const TDateParts date = DecodeDate(value);
    return QString::asprintf("%04d-%02d-%02d", date.Year, date.Month, date.Day).toLatin1();
}

} // namespace

// Resets the stream as well, so a parameter never keeps a pointer from an earlier value.
// SetAsStream() must therefore store its pointer after this call.
void TParam::Set(TForm form, QByteArray data)
{
    FForm = form;
    FData = std::move(data);
    FStream = nullptr;
}

void TParam::Clear()
{
    Set(TForm::Literal, "NULL");
}

void TParam::SetAsString(const QString& value)
{
    Set(TForm::Text, value.toUtf8());
}

void TParam::SetAsLargeInt(std::int64_t value)
{
    Set(TForm::Literal, QByteArray::number(qlonglong(value)));
}

void TParam::SetAsFloat(double value)
{
    // Infinity and NaN have no SQL literal.
    CheckValue(std::isfinite(value), FName);
    char digits[32];
    // Gives the shortest digits that read back as the same double, with a point whatever the
    // locale: 0.1 stays "0.1". At most 24 characters are needed, so the buffer suffices.
    const char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    Set(TForm::Literal, QByteArray(digits, end - digits));
}

void TParam::SetAsDate(TDateTime value)
{
    CheckValue(IsCalendarDate(value), FName);
    Set(TForm::Literal, "DATE'" + DateText(value) + "'");
}

void TParam::SetAsDateTime(TDateTime value)
{
    CheckValue(IsCalendarDate(value), FName);
    const TTimeParts time = DecodeTime(value);
    const QString clock = QString::asprintf(" %02d:%02d:%02d", time.Hour, time.Minute, time.Second);
    // 7 March 2024, 09:05 gives TIMESTAMP'2024-03-07 09:05:00'; the space comes from the clock
    // text.
    Set(TForm::Literal, "TIMESTAMP'" + DateText(value) + clock.toLatin1() + "'");
}

void TParam::SetAsBytes(const QByteArray& value)
{
    Set(TForm::Bytes, value);
}

void TParam::SetAsStream(TStream& stream)
{
    // Nothing is read yet; the query reads the stream when it runs.
    Set(TForm::Stream, {});
    FStream = &stream;
}

void TParam::SetValue(const Variant& value)
{
    if (value.IsNullOrEmpty())
        Clear();
    else if (value.Type() == varBoolean)
        SetAsBoolean(value.ToBool());
    else if (value.Type() == varDate)
        SetAsDateTime(value.ToDateTime());
    else if (value.IsInteger() || value.Type() == varDecimal)
        Set(TForm::Literal, value.ToDecimal().ToString(u'.').toLatin1());
    else if (value.IsFloat())
        SetAsFloat(value.ToDouble());
    else
        SetAsString(value.ToString());
}
