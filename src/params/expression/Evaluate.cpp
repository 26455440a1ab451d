/*
 * Evaluates an expression by splitting its text recursively. EvaluateText asks OutlineOf where to
 * split: at commas it builds an array, at an operator it evaluates both sides and combines them,
 * and text without either is an operand. An operand is a number, literal, bracketed expression,
 * identifier or call, and brackets and arguments lead back to EvaluateText. Names unknown here go
 * to the two resolvers, and errors leave as EEvaluateError.
 */
#include "params/expression/Evaluate.h"

#include "params/CharClasses.h"
#include "params/NumberPrefix.h"
#include "params/expression/Builtins.h"
#include "params/expression/ExpressionText.h"

namespace {

// Evaluation recurses on the call stack, so the limit turns very deep nesting into an ordinary
// error before the stack runs out.
constexpr int MaxNesting = 1000;
constexpr size_t MaxListLength = 10;

// Counts per thread, not per evaluator, so an expression evaluated from inside a resolver adds to
// the same depth.
thread_local int g_Nesting = 0;

[[noreturn]] void Fail(const char* message, QStringView text = {})
{
    throw EEvaluateError(message + text.toString());
}

std::vector<QStringView> SplitAtCommas(QStringView text, const CExpressionOutline& outline)
{
    std::vector<QStringView> pieces;
    qsizetype start = 0;
    // The outline holds the commas from last to first, so they are walked backwards to get the
    // pieces in text order. For "1,22,3" the commas are 4 and 1, and the pieces come out as "1",
    // "22" and "3". Text without commas gives one piece.
    for (auto comma = outline.Commas.rbegin(); comma != outline.Commas.rend(); ++comma) {
        pieces.push_back(text.mid(start, *comma - start));
        start = *comma + 1;
    }
    pieces.push_back(text.mid(start));
    return pieces;
}

Variant ReadNumber(QStringView text)
{
    // The whole operand is checked first, so characters that cannot belong to a number raise an
    // error.
    if (!std::all_of(text.begin(), text.end(), IsNumberChar))
        Fail("Incorrect Number ", text);
    return ReadNumberPrefix(text);
}

QString UnescapeStringLiteral(QStringView text)
{
    // Turns \" into a plain quote; other backslashes stay as they are.
    return text.toString().replace("\\\"", "\"");
}

// Keeps references to the resolvers and works on views of the text, so both must outlive the
// evaluation.
class CEvaluator {
public:
    CEvaluator(const IdentifierResolver& identifiers, const FunctionResolver& functions)
        : FIdentifiers(identifiers), FFunctions(functions)
    {
    }

    Variant EvaluateText(QStringView text) const
    {
        // Empty text is an empty Variant and not an error. The arguments of a call such as f() and
        // the missing left side of a leading "not" rely on this.
        if (text.isEmpty())
            return {};
        // Holds one level of depth until this call returns or throws.
        const CNestingGuard nesting;
        const CExpressionOutline outline = Outline(text);
        if (outline.Operator == TOperator::None)
            return EvaluateOperand(text, outline);
        return outline.Operator == TOperator::List ? EvaluateList(text, outline) : EvaluateOperator(text, outline);
    }

private:
    CExpressionOutline Outline(QStringView text) const { return OutlineOf(text, FIdentifiers != nullptr); }

    Variant EvaluateList(QStringView text, const CExpressionOutline& outline) const
    {
        // Nine commas, that is ten items, are the most allowed. The check comes before any item is
        // evaluated.
        if (outline.Commas.size() >= MaxListLength)
            Fail("Too many arguments");
        std::vector<Variant> items;
        for (const QStringView piece : SplitAtCommas(text, outline))
            items.push_back(EvaluateText(piece));
        return Variant::MakeArray(std::move(items));
    }

    Variant EvaluateOperator(QStringView text, const CExpressionOutline& outline) const
    {
        const TOperator operation = outline.Operator;
        // "not" takes one operand, so text in front of it is an error.
        if (operation == TOperator::Not && outline.OperatorStart > 0)
            Fail("Incorrect operator");
        const bool isSign =
            outline.OperatorStart == 0 && (operation == TOperator::Add || operation == TOperator::Subtract);
        // A leading sign is computed as a difference or sum with zero: "-5" becomes 0 - 5.
        const Variant left = isSign ? Variant(0) : EvaluateText(text.left(outline.OperatorStart));
        // Both sides are evaluated before the operator is applied, so a left side that already
        // settles the result does not skip the right one. Use iif where a part must stay
        // unevaluated.
        return ApplyOperator(operation, left, EvaluateText(text.mid(outline.OperatorEnd)));
    }

    Variant EvaluateOperand(QStringView text, const CExpressionOutline& outline) const
    {
        const QStringView inside = text.mid(1, text.size() - 2);
        if (IsNumberChar(text.front()))
            return ReadNumber(text);
        // The last literal starts at 0 and the text ends in a quote, so the operand is one single
        // literal. The bracket test below works the same way: in "(a)(b)" the last bracket is at
        // 3, and the outer characters are not stripped.
        if (outline.LastLiteral == 0 && text.back() == u'"')
            return UnescapeStringLiteral(inside);
        if (outline.LastBracket == 0 && text.back() == u')')
            return EvaluateText(inside);
        if (FIdentifiers && IsAngleIdentifier(text))
            return FIdentifiers(inside.toString().toLower());
        if (!IsIdentifierChar(text.front()))
            Fail("Incorrect expression ", text);

        // From here the operand starts with a word. It is either the word alone or a call, where
        // the bracket follows the name directly and closes at the end of the text.
        const qsizetype nameLength = WordLength(text);
        if (nameLength == text.size())
            return EvaluateWord(text.toString().toLower());
        if (outline.LastBracket != nameLength || text.back() != u')')
            Fail("Incorrect Identifier ", text.left(outline.LastBracket));
        // For "f(x)" the name length is 1, so skipping two characters and dropping the last one
        // leaves "x".
        return EvaluateCall(text.left(nameLength).toString(), text.mid(nameLength + 1).chopped(1));
    }

    Variant EvaluateWord(const QString& word) const
    {
        // The constants are tested before the resolver is asked, so an identifier cannot redefine
        // them, and they work without a resolver.
        if (word == "true" || word == "false")
            return word == "true";
        if (word == "null")
            return Null();
        if (word == "unassigned")
            return Unassigned();
        if (!FIdentifiers)
            Fail("Callback function is NULL");
        return FIdentifiers(word);
    }

    Variant EvaluateCall(const QString& name, QStringView argumentText) const
    {
        // Has to come before the arguments are evaluated, because iif evaluates just the branch it
        // needs.
        if (name.compare("iif", Qt::CaseInsensitive) == 0)
            return EvaluateIif(argumentText);
        const Variant arguments = EvaluateText(argumentText);
        // A built-in function takes precedence over one of the same name in FFunctions.
        if (std::optional<Variant> value = CallBuiltinFunction(name, arguments))
            return *value;
        if (!FFunctions)
            Fail("Unknown function ", name);
        return FFunctions(name, arguments);
    }

    /// The branch that is not chosen is not evaluated.
    Variant EvaluateIif(QStringView argumentText) const
    {
        if (argumentText.isEmpty())
            Fail("iif: Expression missing");
        const std::vector<QStringView> pieces = SplitAtCommas(argumentText, Outline(argumentText));
        // The split counts the arguments without evaluating them, so a wrong number is reported
        // before the condition runs.
        if (pieces.size() != 3)
            Fail(pieces.size() > 3 ? "iif: Too many arguments" : "iif: Incorrect number of arguments");
        return EvaluateText(EvaluateText(pieces[0]).ToBool() ? pieces[1] : pieces[2]);
    }

    const IdentifierResolver& FIdentifiers;
    const FunctionResolver& FFunctions;
};

} // namespace

CNestingGuard::CNestingGuard()
{
    if (g_Nesting >= MaxNesting)
        Fail("Expression or function calls are nested too deeply");
    // Raised only after the check: the destructor does not run for a constructor that throws, so
    // raising it earlier would leave the count one too high.
    ++g_Nesting;
}

CNestingGuard::~CNestingGuard()
{
    // Also runs while an exception unwinds, so a failed evaluation leaves the depth as it was
    // before.
    --g_Nesting;
}

Variant EvaluateExpr(const QString& text, const IdentifierResolver& identifiers, const FunctionResolver& functions)
{
    // The evaluator and the prepared text are temporaries that last until the end of this
    // statement, which is as long as the views into the text are used.
    return CEvaluator(identifiers, functions).EvaluateText(PrepareExpression(text));
}
