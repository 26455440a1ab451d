/*
 * Filters what the user enters and converts between the text and numbers. An edit by the user is
 * first worked out as a candidate text, and `CheckString` decides whether it is carried out. Text
 * from code goes through `SetText`, past the filter. On leaving the field, `DoExit` puts in the
 * default text or reformats an amount. User edits report through Qt's signal and `SetText` reports
 * by itself, with `FSettingText` keeping the two from firing twice.
 */
#include "Controls/edits/EditExt.h"

#include "Common/numbers/NumberText.h"
#include "Controls/common/StateText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <charconv>

namespace {

constexpr int MaxDecimals = 18;

QString PrintDouble(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before the point in fixed notation, so 400 places plus the
    // decimals also hold sign and point.
    std::string digits(400 + precision, '\0');
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value, format, precision).ptr;
    return QString::fromLatin1(digits.data(), end - digits.data())
        .toUpper()
        .replace(u'.', FormatSettings().DecimalSeparator);
}

int DecimalsOfZero(int maxLength, int precision, TEditExtOptions options)
{
    if (options.Contains(eeAutoDecPrecision) || precision < 0)
        return 0;
    // Cuts the decimals so that "0", the point and they fit: a limit of 5 with a precision of 4
    // gives 3, as in "0.000". Limits of 1 and 2 give a bare "0".
    return maxLength > 0 && maxLength < precision + 2 ? std::max(maxLength, 2) - 2 : precision;
}

int WantedDecimals(double value, int precision, TEditExtOptions options)
{
    const int decimals = precision < 0 || precision > MaxDecimals ? MaxDecimals : precision;
    const int needed = static_cast<int>(str_CountDoublePrecDigit(value, MaxDecimals));
    // The comparison picks which option has a say. At precision 2, a value that needs 4 decimals
    // gets them only with `eeAutoIncPrecision`, and one that needs 1 keeps 2 unless
    // `eeAutoDecPrecision` is set.
    return options.Contains(needed > decimals ? eeAutoIncPrecision : eeAutoDecPrecision) ? needed : decimals;
}

} // namespace

TEditExt::TEditExt(QWidget* parent, const QString& name) : TCustomEdit(parent, name)
{
    ConnectGuarded(this, &QLineEdit::textChanged, this, [this] {
        if (!FSettingText)
            Notify(OnChange);
    });
}

void TEditExt::SetText(const QString& newText)
{
    if (newText == text())
        return;
    {
        // The event is fired here rather than from Qt's signal, so that its exceptions reach the caller.
        const CScopedValue setting(FSettingText, true);
        AssignText(newText);
    }
    // The flag has its old value again here, so edits that a handler makes through Qt are reported
    // too.
    Notify(OnChange);
}

int TEditExt::GetAsInteger() const
{
    // A lone "-" is a number just begun and reads as 0, whereas `GetAsDouble` treats it like an
    // empty field.
    if (text() == "-")
        return 0;
    return StrToIntDef(text().isEmpty() ? FDefaultText : text(), EmptyAsInteger);
}

// Hexadecimal shows the bits of the value, so -1 becomes "ffffffff".
void TEditExt::SetAsInteger(int value)
{
    if (FOptions.Contains(eeReplaceDefWithEmpty) && value == EmptyAsInteger)
        Clear();
    else if (FOptions.Contains(eeFormatIntAsHex))
        SetText(QString::number(static_cast<unsigned>(value), 16));
    else
        SetText(QString::number(value));
}

double TEditExt::GetAsDouble() const
{
    const QString number = text().isEmpty() || text() == "-" ? FDefaultText : text();
    return number.isEmpty() ? EmptyAsDouble : str_ToDouble(number);
}

void TEditExt::SetAsDouble(double value)
{
    SetText(FormatDouble(value, FMaxLength, FAsDoublePrecision, FOptions, EmptyAsDouble));
}

QString TEditExt::FormatDouble(double value, int maxLength, int precision, TEditExtOptions options, double emptyValue)
{
    if (options.Contains(eeReplaceDefWithEmpty) && value == emptyValue)
        return {};
    if (!std::isfinite(value))
        return "???";
    // Zero is handled apart because its logarithm below would be minus infinity.
    if (value == 0)
        return PrintDouble(0, std::chars_format::fixed, DecimalsOfZero(maxLength, precision, options));

    // The length of the whole part with its sign: -123.4 gives 2 + 1 + 1 = 4, and 0.05 gives 1 for
    // its "0".
    const int whole = std::max(0, static_cast<int>(std::floor(std::log10(std::abs(value))))) + 1 + (value < 0);
    // A whole part that is too long switches to general notation, since cutting digits would
    // change the value. With a limit of 6, 123456789 becomes "1E+08".
    if (maxLength > 0 && whole > maxLength)
        return PrintDouble(value, std::chars_format::general, std::max(0, maxLength - 8));
    int decimals = WantedDecimals(value, precision, options);
    // The decimals get what the whole part and the point leave: 12.3456 with a limit of 5 has room
    // for 5 - 2 - 1 = 2 and becomes "12.35".
    if (maxLength > 0)
        decimals = std::min(decimals, std::max(0, maxLength - whole - 1));
    return PrintDouble(value, std::chars_format::fixed, decimals);
}

QString TEditExt::GetIniStrings() const
{
    return "Text=" + text();
}

void TEditExt::SetIniStrings(const QString& state)
{
    // A state without this entry leaves the text alone.
    if (const auto value = StateValue(state, "Text"))
        SetText(*value);
}

bool TEditExt::CheckString(const QString& candidate) const
{
    if (!KeepsMaxLength(candidate, text(), FMaxLength))
        return false;
    if (!candidate.isEmpty() || !FOptions.Contains(eeNoEmpty))
        return MatchesInputType(candidate, FInputType);
    // Emptying a field that must not be empty is still allowed when a valid default will fill it
    // on exit.
    return FOptions.Contains(eeReplaceEmptyWithDef) && !FDefaultText.isEmpty() &&
           MatchesInputType(FDefaultText, FInputType);
}

void TEditExt::PrepareChar(QChar& character) const
{
    if (FInputType == eitDouble && (character == u',' || character == u'.'))
        character = FormatSettings().DecimalSeparator;
}

void TEditExt::PrepareString(QString& string) const
{
    while (string.endsWith(u'\r') || string.endsWith(u'\n'))
        string.chop(1);
    for (QChar& character : string)
        PrepareChar(character);
}

void TEditExt::DoType(QChar character)
{
    // Converted before the check, so that the filter judges the character that would really be
    // inserted.
    PrepareChar(character);
    if (CheckString(GetNewString(character)))
        insert(character);
}

void TEditExt::DoDelete(int offset)
{
    if (CheckString(GetDelString(offset)))
        TCustomEdit::DoDelete(offset);
}

void TEditExt::DoPaste(const QString& clipboardText)
{
    QString pasted = PrepareClipboardText(clipboardText);
    bool handled = false;
    // The handler sees the text before the filter does. What it leaves there is still checked,
    // unless it reports the paste as handled.
    if (OnPaste)
        OnPaste(pasted, handled);
    if (handled)
        return;
    PrepareString(pasted);
    // A paste goes in whole or not at all.
    if (CheckString(GetNewString(pasted)))
        insert(pasted);
    else
        QApplication::beep();
}

bool TEditExt::HandleKey(QKeyEvent& key)
{
    // Leaving first tidies the text, and the selection then covers the tidied version. The result
    // is still false, so the key goes on through `keyPressEvent`.
    if (IsEnterKey(key) && FOptions.Contains(eeExitOnEnter)) {
        DoExit();
        selectAll();
        DoEnter();
    }
    return false;
}

QString TEditExt::TextOnExit() const
{
    if (text().isEmpty() && FOptions.Contains(eeReplaceEmptyWithDef)) {
        QString standIn = FDefaultText;
        PrepareString(standIn);
        return standIn;
    }
    if (FInputType != eitDouble || text().isEmpty() || text() == "-")
        return text();
    // Code can set a text that is no number. It then stays as it is instead of making the exit
    // fail.
    try {
        return FormatDouble(GetAsDouble(), FMaxLength, FAsDoublePrecision, FOptions, EmptyAsDouble);
    } catch (const EConvertError&) {
        return text();
    }
}

bool TEditExt::DoExit()
{
    // Done before the base class runs its exit, so that this finds the final text.
    if (const QString tidy = TextOnExit(); tidy != text())
        ReplaceText(tidy, static_cast<int>(tidy.size()));
    return TCustomEdit::DoExit();
}

void TEditExt::UpdateColor()
{
    SetControlColor(this, GetColor());
}

void TEditExt::changeEvent(QEvent* event)
{
    // Both states count in `LooksReadOnly`, so a change of either can change the colour.
    if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::EnabledChange)
        UpdateColor();
    TCustomEdit::changeEvent(event);
}
