/*
 * Parses expressions of both syntaxes into nodes that can be evaluated. Control runs from
 * ParseExpression down through ParseBinary, ParseUnary and ParseDesignator to ParsePrimary, each
 * handling what binds more tightly than the one before, and brackets lead back to the top. An
 * operator table for each syntax supplies spelling and precedence, so the climbing code is shared.
 * The methods leave the first token they cannot use for their caller.
 */
#include "platform/script/run/Expressions.h"

#include "platform/script/compiler/Compiler.h"
#include "platform/script/run/Members.h"

namespace script {

namespace {

using enum TOperator;

// A higher Precedence binds more tightly; operators of equal precedence group from the left.
struct CBinaryOperator {
    const char* Spelling;
    int Precedence;
    TOperator Operation;
    /// The operands are taken as truth values first.
    bool IsLogical = false;
};

constexpr int LowestPrecedence = 1;

// Comparisons bind loosest, below `or` and `and`, so `a = 1 and b = 2` groups as `(a = (1 and b))
// = 2` and conditions need brackets.
constexpr CBinaryOperator PascalOperators[] = {
    {"=", 1, Equal},           {"<>", 1, NotEqual},    {"<", 1, Less},        {"<=", 1, LessOrEqual}, {">", 1, Greater},
    {">=", 1, GreaterOrEqual}, {"+", 2, Add},          {"-", 2, Subtract},    {"or", 2, Or},          {"xor", 2, Xor},
    {"*", 3, Multiply},        {"/", 3, Divide},       {"div", 3, IntDivide}, {"mod", 3, Modulo},     {"and", 3, And},
    {"shl", 3, ShiftLeft},     {"shr", 3, ShiftRight},
};

// `&`, `^` and `|` rank below the comparisons, so `a & 1 == 1` means `a & (1 == 1)`.
constexpr CBinaryOperator COperators[] = {
    {"||", 1, Or, true},       {"&&", 2, And, true}, {"|", 3, Or},          {"^", 4, Xor},          {"&", 5, And},
    {"==", 6, Equal},          {"!=", 6, NotEqual},  {"<", 7, Less},        {"<=", 7, LessOrEqual}, {">", 7, Greater},
    {">=", 7, GreaterOrEqual}, {"<<", 8, ShiftLeft}, {">>", 8, ShiftRight}, {"+", 9, Add},          {"-", 9, Subtract},
    {"*", 10, Multiply},       {"/", 10, Divide},    {"%", 10, Modulo},
};

// Gives null when the token is no binary operator. The result points into a constant table, so it
// stays valid after the lexer moves on.
const CBinaryOperator* FindOperator(const CToken& token, bool isPascal)
{
    const auto table = isPascal ? std::span<const CBinaryOperator>(PascalOperators) : COperators;
    const auto found = std::ranges::find_if(table, [&](const auto& entry) { return token.Is(entry.Spelling); });
    return found == table.end() ? nullptr : &*found;
}

// `~` and `!` both end in Not; this conversion beforehand is what makes `!` logical.
TExpression AsTruthValue(TExpression operand)
{
    return MakeUnary([](const Variant& value) { return Variant(IsTrue(value)); }, std::move(operand));
}

} // namespace

// The part after ":" is again a full expression, so `a ? b : c ? d : e` groups as `a ? b : (c ? d
// : e)`. The lexer accepts "?" in C syntax only.
TExpression CCompiler::ParseExpression()
{
    const CNesting nesting(*this);
    TExpression value = ParseBinary(LowestPrecedence);
    if (!Accept("?"))
        return value;
    TExpression whenTrue = ParseExpression();
    Expect(":");
    return MakeConditional(std::move(value), std::move(whenTrue), ParseExpression());
}

// Climbs by precedence: it takes operators of at least the given level and parses the right side
// one level higher. For `8 - 3 - 2` the right side of the first "-" stops at the second, so the
// loop builds (8 - 3) - 2 = 3.
TExpression CCompiler::ParseBinary(int lowestPrecedence)
{
    TExpression left = ParseUnary();
    while (true) {
        // `in` and `is` rank with the comparisons, so they are taken just at the lowest level. In
        // `a + b in [1..9]` the sum is complete before the test applies to it.
        if (FIsPascal && lowestPrecedence == LowestPrecedence && (Token().Is("in") || Token().Is("is"))) {
            left = ParseTestAfter(std::move(left));
            continue;
        }
        const CBinaryOperator* found = FindOperator(Token(), FIsPascal);
        if (!found || found->Precedence < lowestPrecedence)
            return left;
        CountOperation();
        FLexer.Advance();
        TExpression right = ParseBinary(found->Precedence + 1);
        left = MakeBinary(found->Operation, found->IsLogical ? AsTruthValue(std::move(left)) : std::move(left),
                          std::move(right));
    }
}

TExpression CCompiler::ParseTestAfter(TExpression value)
{
    CountOperation();
    if (Accept("is")) {
        const TfsPosition position = Token().Position;
        const TfsType type = ParseType();
        if (type.Kind != fvtClass)
            FLexer.Fail(position, "A class is expected");
        return MakeClassTest(std::move(value), type.Name);
    }
    Expect("in");
    // Without a bracket the right side is an array value. It is parsed above the comparisons, so
    // `x in a = b` means `(x in a) = b`.
    if (!Accept("["))
        return MakeInArray(std::move(value), ParseBinary(LowestPrecedence + 1));
    // ParseChoices needs at least one entry, so the empty set `[]` is handled here.
    CChoices choices = Token().Is("]") ? CChoices() : ParseChoices();
    Expect("]");
    return MakeInChoices(std::move(value), std::move(choices));
}

// Reads single values and ranges such as `1..3, 7`, for both `in` sets and `case` labels. A single
// value is added with a null upper end.
CChoices CCompiler::ParseChoices()
{
    CChoices choices;
    do {
        // Parsed in a statement of its own, because C++ does not fix the order in which the
        // arguments of one call are evaluated.
        TExpression low = ParseExpression();
        choices.Add(std::move(low), Accept("..") ? ParseExpression() : nullptr);
    } while (Accept(","));
    return choices;
}

// A prefix applies to the next unary operand alone, so it binds more tightly than the binary
// operators: `not a = b` means `(not a) = b`.
TExpression CCompiler::ParseUnary()
{
    const CNesting nesting(*this);
    if (Accept("-"))
        return MakeUnary(Negate, ParseUnary());
    if (Accept("+"))
        return ParseUnary();
    if (Accept(FIsPascal ? "not" : "~"))
        return MakeUnary(Not, ParseUnary());
    if (Accept("!"))
        return MakeUnary(Not, AsTruthValue(ParseUnary()));
    return ParseDesignator();
}

// Applies indexes and members from left to right, each one wrapping the value so far.
TExpression CCompiler::ParseDesignator()
{
    TExpression value = ParsePrimary();
    while (true) {
        if (Accept("[")) {
            // `a[1, 2]` builds the same nodes as `a[1][2]`.
            do {
                CountOperation();
                value = MakeIndexed(std::move(value), ParseExpression());
            } while (Accept(","));
            Expect("]");
        } else if (Accept(".")) {
            CountOperation();
            // Copied because Advance overwrites the current token. Keywords are allowed after ".",
            // so a member may be called `Type` or `End`.
            const CToken name = Token();
            if (name.Kind != TTokenKind::Name && name.Kind != TTokenKind::Keyword)
                FailHere("Identifier expected");
            FLexer.Advance();
            value = ParseMember(std::move(value), name);
        } else {
            return value;
        }
    }
}

TExpression CCompiler::ParsePrimary()
{
    if (Token().Kind == TTokenKind::Name)
        return ParseName();
    if (Token().Kind == TTokenKind::Literal) {
        // The node is made before Advance, which may replace the token's value.
        TExpression literal = MakeConstant(Token().Value);
        FLexer.Advance();
        return literal;
    }
    // ParseBinary takes "<" as a comparison after an operand; where an operand should begin, it
    // opens a name in angle brackets.
    if (Token().Is("<")) {
        const TfsPosition position = Token().Position;
        return CallOfGet(FLexer.ReadBracketedName(), position);
    }
    if (Accept("["))
        return MakeArray(ParseList("]"));
    if (!Accept("("))
        FailHere("Expression expected");
    TExpression inner = ParseExpression();
    Expect(")");
    return inner;
}

// The opening bracket has been taken already, and the closing one is taken here. An empty list is
// fine, but a comma must be followed by another item.
TExpressions CCompiler::ParseList(const char* closing)
{
    TExpressions items;
    if (Accept(closing))
        return items;
    do
        items.push_back(ParseExpression());
    while (Accept(","));
    Expect(closing);
    return items;
}

} // namespace script
