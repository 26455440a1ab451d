/*
 * Registers the text functions of scripts, under `ctString`. Functions that just read a text
 * borrow it through `CText`, while `Delete`, `Insert` and `NameCase` work on a copy of their own.
 * `Delete` and `Insert` then write that copy back into their `var` parameter. Positions and counts
 * from a script pass through `OffsetIn` and `CountIn`, which bring them into the range of the
 * text.
 */
#include "platform/runtime/Text.h"
#include "platform/script/library/Library.h"
#include "platform/script/run/Operators.h"

namespace script {

namespace {

/// Positions count from 1; one before the text means its start, one behind it its end.
qsizetype OffsetIn(const QString& text, const Variant& position)
{
    // In a text of 5 characters, position 0 gives offset 0 and position 9 gives offset 5, just
    // behind the last character. The limits are applied in 64 bits, before the value is narrowed.
    return std::clamp<int64_t>(position.ToInt64(), 1, text.size() + 1) - 1;
}

qsizetype CountIn(const QString& text, const Variant& count)
{
    // A negative count becomes 0. The offset is not considered, so offset and count together may
    // reach past the end, where `mid` and `remove` stop by themselves.
    return std::clamp<int64_t>(count.ToInt64(), 0, text.size());
}

Variant Length(TArguments a)
{
    // A text is measured in place; other values that are not arrays are turned into text first, so
    // `Length(123)` gives 3.
    if (a[0].IsString())
        return static_cast<int>(a[0].Text().size());
    return static_cast<int>(a[0].IsArray() ? std::ssize(a[0].Items()) : VarToStr(a[0]).size());
}

Variant Copy(TArguments a)
{
    const CText text(a[0]);
    const qsizetype offset = OffsetIn(*text, a[1]), count = CountIn(*text, a[2]);
    // The offset check keeps `at` within the text, since a position behind the end gives an offset
    // equal to the size.
    return count == 1 && offset < text->size() ? CharacterText(text->at(offset)) : text->mid(offset, count);
}

Variant Pos(TArguments a)
{
    const CText sought(a[0]), text(a[1]);
    // `indexOf` gives -1 when nothing is found, which the added 1 turns into 0. `Pos('b', 'abcb',
    // 3)` searches from offset 2, finds offset 3 and gives 4.
    return sought->isEmpty() ? 0 : static_cast<int>(text->indexOf(*sought, OffsetIn(*text, a[2])) + 1);
}

Variant Delete(TArguments a)
{
    QString text = VarToStr(a[0]);
    // A position below 1 leaves the variable alone; without this test `OffsetIn` would move it to
    // the start and text would be removed there.
    if (a[1].ToInt64() >= 1)
        a.SetVParam(0, text.remove(OffsetIn(text, a[1]), CountIn(text, a[2])));
    return {};
}

Variant Insert(TArguments a)
{
    const CText inserted(a[0]);
    QString text = VarToStr(a[1]);
    // The length is checked before the text grows, so a refused insertion leaves the variable
    // unchanged.
    CheckTextLength(text.size() + inserted->size());
    a.SetVParam(1, text.insert(OffsetIn(text, a[2]), *inserted));
    return {};
}

Variant NameCase(TArguments a)
{
    // Lowering the whole text first means that just the starts of words need a change: `ANNA-MARIE
    // LEE` becomes `Anna-Marie Lee`.
    QString text = VarToStr(a[0]).toLower();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i == 0 || text[i - 1].isSpace() || text[i - 1] == u'-')
            text[i] = text[i].toUpper();
    return text;
}

Variant Ord(TArguments a)
{
    // Gives the first UTF-16 unit of a text, 65 for `A`, and 0 for an empty one. A boolean gives 1
    // or 0 through its truth.
    if (a[0].IsString())
        return a[0].Text().isEmpty() ? 0 : int(a[0].Text()[0].unicode());
    return a[0].Type() == varBoolean ? int(a[0].ToBool()) : a[0].ToInt();
}

} // namespace

void AddTextFunctions(TfsScript& engine)
{
    AddFunctions(
        engine, "ctString",
        {
            {"function Length(S: Variant): Integer", Length, TfsMethodVariable::TInline::TextLength},
            {"function Copy(S: String; From: Integer; Count: Integer = $7FFFFFFF): String", Copy,
             TfsMethodVariable::TInline::TextCopy},
            {"function Pos(SubStr, S: String; From: Integer = 1): Integer", Pos,
             TfsMethodVariable::TInline::TextPosition},
            {"procedure Delete(var S: String; From, Count: Integer)", Delete},
            {"procedure Insert(SubStr: String; var S: String; Position: Integer)", Insert},
            {"function NameCase(S: String): String", NameCase},
            {"function Ord(Ch: Char): Integer", Ord},
            {"function Chr(Code: Integer): Char",
             [](TArguments a) -> Variant { return CharacterText(QChar(char16_t(a[0].ToInt()))); }},
            {"function UpperCase(S: String): String", [](TArguments a) -> Variant { return CText(a[0])->toUpper(); },
             TfsMethodVariable::TInline::TextUpper},
            {"function LowerCase(S: String): String", [](TArguments a) -> Variant { return CText(a[0])->toLower(); },
             TfsMethodVariable::TInline::TextLower},
            {"function Trim(S: String): String", [](TArguments a) -> Variant { return Trim(*CText(a[0])); }},
            {"function TrimLeft(S: String): String", [](TArguments a) -> Variant { return TrimLeft(*CText(a[0])); }},
            {"function TrimRight(S: String): String", [](TArguments a) -> Variant { return TrimRight(*CText(a[0])); }},
            {"function QuotedStr(S: String): String", [](TArguments a) -> Variant { return QuotedStr(*CText(a[0])); }},
            {"function CompareText(S1, S2: String): Integer",
             [](TArguments a) -> Variant { return AnsiCompareText(*CText(a[0]), *CText(a[1])); }},
        });
}

} // namespace script
