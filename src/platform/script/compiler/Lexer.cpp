/*
 * Splits script text in Pascal or C syntax into tokens. Advance skips blanks and comments, notes
 * the position, and lets ReadToken choose a reader by the first character; the reader moves
 * FOffset, and the distance covered becomes the token's text. Looking past the end gives a null
 * character, so readers may peek without checking bounds, but loops that a null would not stop
 * must test the offset. Lines are counted in Step alone, so whatever crosses a line break has to
 * move through it.
 */
#include "platform/script/compiler/Lexer.h"

#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/script/run/Operators.h"

namespace script {

namespace {

// ASCII digits only. QChar::isDigit would also accept digits of other scripts, which DigitValue
// cannot convert by subtraction.
bool IsDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

// 16 means that the character is no digit. It is not below either base in use, so `DigitValue(c) <
// base` is a complete test; "a" gives 10 and thus ends a decimal number.
int DigitValue(QChar character)
{
    const char16_t lower = character.toLower().unicode();
    return IsDigit(character) ? lower - u'0' : lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : 16;
}

bool IsLineBreak(QChar character)
{
    return character == u'\n' || character == u'\r';
}

bool IsPascalKeyword(QStringView word)
{
    static const QSet<QString> keywords = {
        "and",  "array", "begin",  "break", "case",   "const",    "continue", "div",     "do", "downto",
        "else", "end",   "except", "exit",  "for",    "function", "if",       "finally", "in", "is",
        "mod",  "not",   "of",     "or",    "repeat", "shl",      "shr",      "then",    "to", "try",
        "var",  "type",  "until",  "while", "with",   "xor",      "procedure"};
    return keywords.contains(word.toString().toLower());
}

} // namespace

bool CToken::Is(const char* spelling) const
{
    const QLatin1String wanted(spelling);
    return Kind != TTokenKind::Literal && Text.size() == wanted.size() &&
           Text.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Reads the first token at once, so Token() is usable straight away and the constructor itself can
// raise an error. The referenced error position has to outlive the lexer.
CLexer::CLexer(QString text, TfsSyntax syntax, bool extendedCharset, TfsPosition& errorPosition)
    : FText(std::move(text)), FIsPascal(syntax == TfsSyntax::Pascal), FExtendedCharset(extendedCharset),
      FErrorPosition(errorPosition)
{
    Advance();
}

void CLexer::Fail(TfsPosition position, const char* message, const QString& detail) const
{
    FErrorPosition = position;
    RaiseScriptError(message, detail);
}

QChar CLexer::At(qsizetype offset) const
{
    return FOffset + offset < FText.size() ? FText.at(FOffset + offset) : QChar();
}

// `text` must not be empty, as its first character is read before the full comparison.
bool CLexer::LookingAt(QStringView text) const
{
    return At() == text[0] && QStringView(FText).mid(FOffset).startsWith(text);
}

// Columns count from 1, in UTF-16 units.
TfsPosition CLexer::Here() const
{
    return {FLine, static_cast<int>(FOffset - FLineStart + 1)};
}

void CLexer::Step()
{
    // In "\r\n" the "\r" does not end the line because the "\n" will, so the pair counts once. A
    // "\r" on its own does end it.
    const bool endsLine = At() == u'\n' || (At() == u'\r' && At(1) != u'\n');
    ++FOffset;
    if (endsLine) {
        ++FLine;
        FLineStart = FOffset;
    }
}

bool CLexer::IsNameCharacter(QChar character) const
{
    return character == u'_' || IsDigit(character) ||
           (character.isLetter() && (FExtendedCharset || character.unicode() < 128));
}

void CLexer::SkipBlanksAndComments()
{
    while (FOffset < FText.size()) {
        // Control characters, a null inside the text among them, count as blanks. This is why the
        // loop tests the offset and not the character to find the end.
        if (At() <= u' ' || At().isSpace() || At() == QChar::ByteOrderMark) {
            Step();
        } else if (LookingAt(u"//")) {
            // Stops before the line break, which the next round skips through Step so that the
            // line is counted.
            while (FOffset < FText.size() && !IsLineBreak(At()))
                ++FOffset;
        } else if (FIsPascal && LookingAt(u"{")) {
            SkipComment(u"{", u"}");
        } else if (FIsPascal && LookingAt(u"(*")) {
            SkipComment(u"(*", u"*)");
        } else if (!FIsPascal && LookingAt(u"/*")) {
            SkipComment(u"/*", u"*/");
        } else {
            return;
        }
    }
}

void CLexer::SkipComment(QStringView opening, QStringView closing)
{
    const qsizetype end = FText.indexOf(closing, FOffset + opening.size());
    if (end < 0)
        Fail(Here(), "The comment is not closed");
    while (FOffset < end + closing.size())
        Step();
}

// The position is set before reading because the readers report faults at FToken.Position. Text is
// a view into FText, not a copy. Value is written for literals alone, so for other kinds it may
// still hold an earlier literal. At the end of the text, further calls keep giving EndOfText.
void CLexer::Advance()
{
    SkipBlanksAndComments();
    const qsizetype start = FOffset;
    FToken.Position = Here();
    FToken.Kind = ReadToken();
    FToken.Text = QStringView(FText).mid(start, FOffset - start);
}

TTokenKind CLexer::ReadToken()
{
    const QChar first = At();
    if (FOffset >= FText.size())
        return TTokenKind::EndOfText;
    // Digits are tested before names, since IsNameCharacter accepts them as well. `$FF` is a
    // number in Pascal, and `.5` is one in C.
    if (IsDigit(first) || (FIsPascal ? first == u'$' : first == u'.' && IsDigit(At(1)))) {
        FToken.Value = ReadNumber();
    } else if (first == u'\'' || first == (FIsPascal ? u'#' : u'"')) {
        FToken.Value = FIsPascal ? ReadPascalText() : ReadCText();
    } else if (IsNameCharacter(first)) {
        return ReadName();
    } else {
        ReadSymbol();
        return TTokenKind::Symbol;
    }
    return TTokenKind::Literal;
}

TTokenKind CLexer::ReadName()
{
    const qsizetype start = FOffset;
    while (IsNameCharacter(At()))
        ++FOffset;
    const QStringView word = QStringView(FText).mid(start, FOffset - start);
    return FIsPascal && IsPascalKeyword(word) ? TTokenKind::Keyword : TTokenKind::Name;
}

// Pairs are tried first; otherwise `<=` would come out as "<" and "=".
void CLexer::ReadSymbol()
{
    static const std::vector<QStringView> pascalPairs = {u":=", u"<=", u">=", u"<>", u".."};
    static const std::vector<QStringView> cPairs = {u"==", u"!=", u"<=", u">=", u"&&", u"||", u"<<", u">>"};
    const QStringView singles = FIsPascal ? u"+-*/=<>()[].,:;" : u"+-*/%<>()[].,:;?!~&|^{}";
    if (std::ranges::any_of(FIsPascal ? pascalPairs : cPairs, [&](QStringView pair) { return LookingAt(pair); }))
        FOffset += 2;
    else if (singles.contains(At()))
        ++FOffset;
    else
        Fail(Here(), "Unexpected \"%1\"", At());
}

// Needs at least one digit and raises an error instead of wrapping around. In base 16, `1F` goes
// from 1 to 1 * 16 + 15 = 31.
int64_t CLexer::ReadInteger(int base)
{
    if (DigitValue(At()) >= base)
        Fail(FToken.Position, "Invalid number");
    int64_t value = 0;
    for (; DigitValue(At()) < base; ++FOffset)
        if (__builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, DigitValue(At()), &value))
            Fail(FToken.Position, "Invalid number");
    return value;
}

Variant CLexer::ReadNumber()
{
    if (FIsPascal ? At() == u'$' : At() == u'0' && At(1).toLower() == u'x') {
        FOffset += FIsPascal ? 1 : 2;
        return IntegerValue(ReadInteger(16));
    }
    const qsizetype start = FOffset;
    const auto skipDigitsAfter = [&](qsizetype lead) {
        for (FOffset += lead; IsDigit(At());)
            ++FOffset;
    };
    skipDigitsAfter(0);
    // Pascal wants a digit after the point, so that `1..5` reads as 1, ".." and 5. C also accepts
    // `1.` as a number.
    if (At() == u'.' && (IsDigit(At(1)) || !FIsPascal))
        skipDigitsAfter(1);
    // The "e" belongs to the number only when a digit follows it, directly or after a sign: `1e+5`
    // is one token, while `2e` is the number 2 and then the name `e`.
    const int exponentLead = At(1) == u'+' || At(1) == u'-' ? 2 : 1;
    if (At().toLower() == u'e' && IsDigit(At(exponentLead)))
        skipDigitsAfter(exponentLead);

    const QStringView digits = QStringView(FText).mid(start, FOffset - start);
    // Digits that do not convert as an integer are tried as a real number, read with invariant
    // settings so that the decimal point does not depend on the locale.
    if (const auto integer = TryStrToInt64(digits))
        return IntegerValue(*integer);
    if (const auto real = TryStrToFloat(digits, InvariantFormatSettings()))
        return *real;
    Fail(FToken.Position, "Invalid number");
}

// Joins neighbouring quoted pieces and character codes into one text: `'a'#13'b'` gives "a", a
// carriage return and "b".
QString CLexer::ReadPascalText()
{
    QString text;
    while (At() == u'\'' || At() == u'#') {
        if (At() == u'#') {
            const bool hexadecimal = At(1) == u'$';
            FOffset += hexadecimal ? 2 : 1;
            const int64_t code = ReadInteger(hexadecimal ? 16 : 10);
            // A code has to fit in one 16-bit QChar; a larger one would be cut off by the cast.
            if (code > 0xFFFF)
                Fail(FToken.Position, "Invalid number");
            text += QChar(static_cast<char16_t>(code));
            continue;
        }
        for (++FOffset; At() != u'\''; ++FOffset) {
            if (FOffset >= FText.size() || IsLineBreak(At()))
                Fail(FToken.Position, "The text is not closed");
            text += At();
        }
        ++FOffset;
        // A quote right after a closing one stands for a quote in the text and also opens the next
        // piece. `'it''s'` reads `it`, adds the quote, then reads `s`.
        if (At() == u'\'')
            text += u'\'';
    }
    return text;
}

QString CLexer::ReadCText()
{
    const QChar quote = At();
    QString text;
    // Ends at the same kind of quote that opened the text, so `"it's"` needs no escape. A
    // backslash is stepped over together with the test for the end, so an escaped quote does not
    // close the text.
    for (++FOffset; At() != quote; ++FOffset) {
        const bool escaped = At() == u'\\';
        FOffset += escaped;
        if (FOffset >= FText.size() || IsLineBreak(At()))
            Fail(FToken.Position, "The text is not closed");
        // The index in "nrt" picks the control character; any other escaped character, such as a
        // quote or a backslash, stands for itself.
        const qsizetype control = escaped ? QStringView(u"nrt").indexOf(At()) : -1;
        text += control < 0 ? At() : QChar(u"\n\r\t"[control]);
    }
    ++FOffset;
    return text;
}

// FOffset is just after "<", because the lexer does not read beyond the current token. The
// characters up to ">" on the same line are taken as they are, blanks inside included, and the
// outer blanks are trimmed. The token after ">" is loaded before returning, so the parser can go
// on.
QString CLexer::ReadBracketedName()
{
    const qsizetype start = FOffset;
    for (; At() != u'>'; ++FOffset)
        if (FOffset >= FText.size() || IsLineBreak(At()))
            Fail(Here(), "Expected \"%1\"", ">");
    const QString name = Trim(FText.mid(start, FOffset - start));
    ++FOffset;
    Advance();
    return name;
}

} // namespace script
