/*
 * Turns the raw text of an expression into something that can be split at its top level.
 * PrepareExpression goes over the whole text once, from left to right, dropping blanks and
 * rejecting bad characters. OutlineOf then reads a prepared text from right to left and reports
 * the operator applied last, the top-level commas and the last bracket and literal. Both track
 * literals through IsLiteralEdge, and nothing is kept between calls.
 */
#include "params/expression/ExpressionText.h"

#include "params/CharClasses.h"
#include "params/expression/Evaluate.h"

namespace {

struct COperatorSpelling {
    QStringView Text;
    TOperator Operator;
    /// The higher the number, the later the operator is applied.
    int Priority;
};

/// The two-character operators come first, so that none is taken for a part of another.
constexpr COperatorSpelling Spellings[] = {{u"<=", TOperator::LessOrEqual, 7}, {u">=", TOperator::GreaterOrEqual, 7},
                                           {u"==", TOperator::Equal, 8},       {u"!=", TOperator::NotEqual, 8},
                                           {u"&&", TOperator::And, 12},        {u"||", TOperator::Or, 13},
                                           {u"^", TOperator::Power, 1},        {u"!", TOperator::Not, 2},
                                           {u"*", TOperator::Multiply, 4},     {u"/", TOperator::Divide, 4},
                                           {u"%", TOperator::Remainder, 4},    {u"+", TOperator::Add, 5},
                                           {u"-", TOperator::Subtract, 5},     {u"<", TOperator::Less, 7},
                                           {u">", TOperator::Greater, 7},      {u",", TOperator::List, 100}};

bool IsWordChar(QChar ch)
{
    return IsIdentifierChar(ch) || IsNumberChar(ch);
}

// "&", "|" and "=" pass here although none is an operator alone; GetOperatorAt raises when it
// finds no spelling for them, as in "a=b".
bool IsOperatorChar(QChar ch)
{
    return QStringView(u"+-*/%^|&=!<>").contains(ch);
}

bool IsExpressionChar(QChar ch)
{
    return IsWordChar(ch) || IsOperatorChar(ch) || QStringView(u"()\",").contains(ch);
}

bool IsBlankChar(QChar ch)
{
    return QStringView(u" \t\n\r").contains(ch);
}

// Called only outside literals, so a literal may hold any character.
void CheckSymbol(QChar ch)
{
    if (!IsExpressionChar(ch))
        throw EEvaluateError("Incorrect symbol '" + QString(ch) + "'");
}

/// Whether the character opens or closes a literal.
bool IsLiteralEdge(QStringView text, qsizetype position, bool inLiteral)
{
    return text[position] == u'"' && !(inLiteral && position > 0 && text[position - 1] == u'\\');
}

// Steps left from a ">" over word characters and looks for the "<" that opens the name.
bool EndsAngleIdentifier(QStringView text, qsizetype position)
{
    if (text[position] != u'>' || position < 2)
        return false;
    do
        --position;
    while (position > 0 && IsWordChar(text[position]));
    return text[position] == u'<';
}

/// A sign directly after an arithmetic operator belongs to that operator's right operand.
bool IsOperandSign(QStringView text, qsizetype position)
{
    // In "2*-3" the minus is skipped, so the split falls at the star and "-3" is the right
    // operand. A sign at the very start is not covered: "-3" is outlined as Subtract with an empty
    // left side.
    return position > 0 && QStringView(u"+-").contains(text[position]) &&
           QStringView(u"+-*/%^").contains(text[position - 1]);
}

/// The operator that ends at the position, if any.
const COperatorSpelling* GetOperatorAt(QStringView text, qsizetype position, bool angleIdentifiers)
{
    if ((!IsOperatorChar(text[position]) && text[position] != u',') || IsOperandSign(text, position))
        return nullptr;
    if (angleIdentifiers && (EndsAngleIdentifier(text, position) || IsAngleIdentifier(text.mid(position))))
        return nullptr;
    // The scan comes from the right, so a spelling is matched by its last character.
    for (const COperatorSpelling& spelling : Spellings)
        if (text.left(position + 1).endsWith(spelling.Text))
            return &spelling;
    throw EEvaluateError("Incorrect operator");
}

} // namespace

QString PrepareExpression(const QString& text)
{
    QString prepared;
    bool inLiteral = false, afterBlank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (!inLiteral) {
            if (IsBlankChar(ch)) {
                // Leading blanks set no flag, so prepared.back() below is never called on an empty
                // text.
                afterBlank = !prepared.isEmpty();
                continue;
            }
            CheckSymbol(ch);
            // The flag is cleared by the first character after the blank. "a + b" becomes "a+b",
            // but "12 3" raises rather than turning into 123.
            if (std::exchange(afterBlank, false) && IsWordChar(prepared.back()) && IsWordChar(ch))
                throw EEvaluateError("Unexpected space between '" + prepared.right(1) + "' and '" + ch + "'");
        }
        inLiteral ^= IsLiteralEdge(text, i, inLiteral);
        prepared += ch;
    }
    return prepared;
}

// Zero for an empty text or one that begins with another character.
qsizetype WordLength(QStringView text)
{
    return std::find_if_not(text.begin(), text.end(), IsWordChar) - text.begin();
}

bool IsAngleIdentifier(QStringView text)
{
    // The word must reach exactly to the closing bracket. "<a>+<b>" has the right ends, but its
    // first word is 1 long and not 5, so it is refused.
    return text.size() >= 3 && text.front() == u'<' && text.back() == u'>' && IsIdentifierChar(text[1]) &&
           WordLength(text.mid(1)) == text.size() - 2;
}

CExpressionOutline OutlineOf(QStringView text, bool angleIdentifiers)
{
    CExpressionOutline outline;
    int depth = 0, priority = 0;
    bool inLiteral = false;
    // From the right, so that of equal operators the rightmost is met first: they group from the left.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (IsLiteralEdge(text, i, inLiteral)) {
            inLiteral = !inLiteral;
            // Read from the right, a literal is left at its opening quote, and the first one left
            // is the last in the text. It is recorded at any bracket depth.
            if (!inLiteral && outline.LastLiteral < 0)
                outline.LastLiteral = i;
            continue;
        }
        if (inLiteral)
            continue;
        CheckSymbol(text[i]);
        // Going left, ")" enters a pair and "(" leaves it, so a negative depth means a "(" with no
        // ")" after it.
        depth += (text[i] == u')') - (text[i] == u'(');
        if (depth < 0)
            throw EEvaluateError("Incorrect brackets");
        if (depth == 0 && text[i] == u'(' && outline.LastBracket < 0)
            outline.LastBracket = i;

        const COperatorSpelling* found = depth == 0 ? GetOperatorAt(text, i, angleIdentifiers) : nullptr;
        if (!found)
            continue;
        // Moves to the operator's first character; otherwise the "<" of "<=" would be met again as
        // an operator of its own.
        i -= found->Text.size() - 1;
        if (found->Operator == TOperator::List)
            outline.Commas.push_back(i);
        // Strictly greater, so "8-3-2" stays split at the second minus, as "8-3" and "2". In
        // "1+2*3" the plus (5) replaces the star (4) met before it. Powers group from the left
        // too.
        if (found->Priority > priority) {
            priority = found->Priority;
            outline.Operator = found->Operator;
            outline.OperatorStart = i;
            outline.OperatorEnd = i + found->Text.size();
        }
    }
    return outline;
}
