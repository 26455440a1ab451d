/*
 * Fills a format by consuming a view of it from the front: `Run` copies plain text up to the next
 * sign, `Field` reads one field's parts in their fixed order, and `Convert` words the argument by
 * the type letter. Reading a part moves `FRest` and taking an argument advances `FNext`, so the
 * order of these calls decides what a field gets.
 */
#include "platform/runtime/Format.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/Numbers.h"

namespace {

class CFormatter {
public:
    CFormatter(const QString& format, std::span<const Variant> arguments, const TFormatSettings& settings)
        : FFormat(format), FRest(format), FArguments(arguments), FSettings(settings)
    {
    }

    QString Run()
    {
        QString text;
        for (qsizetype sign; (sign = FRest.indexOf(u'%')) >= 0;) {
            text += FRest.left(sign);
            FRest = FRest.mid(sign + 1);
            if (Skip(u'%'))
                text += u'%';
            else if (!FRest.isEmpty())
                text += Field();
        }
        return text += FRest;
    }

private:
    static constexpr int LargestNumber = 100'000;

    QString Field()
    {
        bool alignLeft = Skip(u'-');
        std::optional<int> width = Number();
        // The first number is a width unless a colon follows; then it is a zero-based index, and
        // alignment and width are read anew. `%1:-8d` aligns argument 1 left in eight places, and
        // a plain `%d` after it takes argument 2.
        if (Skip(u':')) {
            FNext = width.value_or(0);
            alignLeft = Skip(u'-');
            width = Number();
        }
        std::optional<int> precision;
        if (Skip(u'.'))
            precision = Number().value_or(0);
        if (FRest.isEmpty())
            RaiseUnfit();
        const char type = FRest[0].toLower().toLatin1();
        FRest = FRest.mid(1);

        // Any `*` has taken its argument by now, so a width and a precision stand before the value
        // in the list.
        const QString text = Convert(type, NextArgument(), precision);
        return alignLeft ? text.leftJustified(width.value_or(0)) : text.rightJustified(width.value_or(0));
    }

    QString Convert(char type, const Variant& value, std::optional<int> precision) const
    {
        // A negative count makes `left` keep the whole text.
        if (type == 's')
            return VarToStr(value).left(precision.value_or(-1));
        if ((type == 'd' || type == 'u' || type == 'x') && value.IsInteger())
            return IntegerText(type, value, precision.value_or(0));
        if (!value.IsNumber() && value.Type() != varDate)
            RaiseUnfit();
        const double real = value.ToDouble();
        if (type == 'e' || type == 'g')
            return FloatToStrF(real, type == 'e' ? ffExponent : ffGeneral, precision.value_or(15), 3, FSettings);
        // A d, u or x whose value is no integer ends here too.
        if (type != 'f' && type != 'n' && type != 'm')
            RaiseUnfit();
        const TFloatFormat format = type == 'f' ? ffFixed : type == 'n' ? ffNumber : ffCurrency;
        return FloatToStrF(real, format, 18, precision.value_or(2), FSettings);
    }

    static QString IntegerText(char type, const Variant& value, int digits)
    {
        const TDecimal number = value.ToDecimal();
        if (type == 'd')
            return (number.Negative ? "-" : "") + QString::number(number.Mantissa).rightJustified(digits, u'0');
        // A negative number wraps to two's complement and is cut to 32 bits unless the variant is
        // a 64-bit one: -5 held in a smaller type gives 4294967291 for `%u`.
        uint64_t bits = number.Negative ? 0 - number.Mantissa : number.Mantissa;
        if (value.Type() != varInt64 && value.Type() != varUInt64)
            bits &= 0xFFFFFFFF;
        return type == 'x' ? IntToHex(bits, digits) : QString::number(bits).rightJustified(digits, u'0');
    }

    std::optional<int> Number()
    {
        if (Skip(u'*'))
            return std::clamp(NextArgument().ToInt(), 0, LargestNumber);
        std::optional<int> number;
        // Capped after each digit, so a long run cannot overflow. Without digits the result stays
        // empty, not 0, and the caller applies its default.
        for (; !FRest.isEmpty() && FRest[0].isDigit(); FRest = FRest.mid(1))
            number = std::min(number.value_or(0) * 10 + FRest[0].digitValue(), LargestNumber);
        return number;
    }

    bool Skip(QChar symbol)
    {
        const bool found = FRest.startsWith(symbol);
        FRest = FRest.mid(found);
        return found;
    }

    const Variant& NextArgument()
    {
        if (FNext >= FArguments.size())
            throw EConvertError(TranslateMessage("No argument for format '%1'").arg(FFormat));
        return FArguments[FNext++];
    }

    [[noreturn]] void RaiseUnfit() const
    {
        throw EConvertError(TranslateMessage("Format '%1' invalid or incompatible with argument").arg(FFormat));
    }

    const QString& FFormat;
    QStringView FRest;
    std::span<const Variant> FArguments;
    const TFormatSettings& FSettings;
    size_t FNext = 0;
};

} // namespace

QString FormatList(const QString& format, std::span<const Variant> arguments, const TFormatSettings& settings)
{
    return CFormatter(format, arguments, settings).Run();
}
