/*
 * Compiles a filter expression into a function that tests one row by its id. A recursive descent
 * parser reads the text once: "or" is built of "and" parts, those of factors, and a factor is a
 * negation, a group in parentheses or a test of one field. Each condition becomes a closure with
 * three possible outcomes, and only the outermost function turns them into pass or fail. The
 * closures hold the store pointer and field indexes instead of the parser, which is gone by the
 * time they run.
 */
#include "platform/dataset/RowFilter.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/FilterScanner.h"
#include "platform/dataset/LikePattern.h"
#include "platform/dataset/RowStore.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"

namespace {

enum class TTruth { False, Unknown, True };

using CCondition = std::function<TTruth(int id)>;
using COperand = std::function<Variant(int id)>;

// Groups and "not" both recurse through ParseFactor, so the limit bounds the stack used while
// parsing and while the nested closures run.
constexpr int MaxNesting = 100;

/// Which outcomes of a comparison an operator accepts.
struct CComparison {
    QStringView Sign;
    bool Less, Equal, Greater;
};

constexpr CComparison Equality{u"=", false, true, false};
// The two-character signs come first because TakeSign accepts a prefix: with "<" tried before
// "<=", "a <= 5" would leave "= 5" as the operand.
constexpr CComparison Comparisons[] = {{u"<>", true, false, true}, {u"<=", true, true, false},
                                       {u">=", false, true, true}, {u"<", true, false, false},
                                       {u">", false, false, true}, Equality};

TTruth TruthOf(bool value)
{
    return value ? TTruth::True : TTruth::False;
}

CCondition Negation(CCondition condition)
{
    return [condition = std::move(condition)](int id) {
        const TTruth truth = condition(id);
        return truth == TTruth::Unknown ? truth : TruthOf(truth == TTruth::False);
    };
}

/// "and" is decided by the first False, "or" by the first True.
CCondition Junction(std::vector<CCondition> parts, TTruth deciding)
{
    if (parts.size() == 1)
        return std::move(parts.front());
    return [parts = std::move(parts), deciding](int id) {
        // Starts from the outcome that holds when no part decides: True for "and", False for "or".
        TTruth result = TruthOf(deciding == TTruth::False);
        for (const CCondition& part : parts) {
            const TTruth truth = part(id);
            if (truth == deciding)
                return truth;
            // An unknown part does not end the loop, as a later one may still decide: Unknown
            // "and" False is False, Unknown "and" True stays Unknown.
            if (truth == TTruth::Unknown)
                result = truth;
        }
        return result;
    };
}

bool Holds(const CComparison& comparison, const Variant& left, const Variant& right, bool ignoreCase)
{
    // "=" and "<>" have equal Less and Greater flags, so for them two texts need only an equality
    // test: unequal texts give order 1, which picks Greater. The other operators need the sign of
    // a real comparison.
    int order = 0;
    if (!left.IsString() || !right.IsString())
        order = CompareVariants(left, right);
    else if (comparison.Less == comparison.Greater)
        order = !(ignoreCase ? SameText(left.Text(), right.Text()) : left.Text() == right.Text());
    else
        order = ignoreCase ? AnsiCompareText(left.Text(), right.Text()) : AnsiCompareStr(left.Text(), right.Text());
    return order < 0 ? comparison.Less : order > 0 ? comparison.Greater : comparison.Equal;
}

class CFilterParser {
public:
    CFilterParser(const QString& expression, bool ignoreCase, const TDataSet& dataSet, const CRowStore& store)
        : FScanner(expression), FIgnoreCase(ignoreCase), FDataSet(dataSet), FStore(&store)
    {
    }

    CRowFilter Parse()
    {
        // A blank expression gives an empty function, which CRowIndex treats as no filter.
        if (FScanner.AtEnd())
            return {};
        CCondition condition = ParseOr();
        // Text left over, as in "a = 1 b", is an error.
        Require(FScanner.AtEnd());
        return [condition = std::move(condition)](int id) { return condition(id) == TTruth::True; };
    }

private:
    void Require(bool found) const
    {
        if (!found)
            FScanner.Fail();
    }

    CCondition ParseJunction(QStringView keyword, TTruth deciding, CCondition (CFilterParser::*parsePart)())
    {
        std::vector<CCondition> parts;
        do
            parts.push_back((this->*parsePart)());
        while (FScanner.TakeKeyword(keyword));
        return Junction(std::move(parts), deciding);
    }
    CCondition ParseOr() { return ParseJunction(u"or", TTruth::True, &CFilterParser::ParseAnd); }
    CCondition ParseAnd() { return ParseJunction(u"and", TTruth::False, &CFilterParser::ParseFactor); }

    CCondition ParseFactor()
    {
        const CScopedValue nesting(FNesting, FNesting + 1);
        Require(FNesting <= MaxNesting);
        // "not" takes just the next factor: "not a = 1 and b = 2" negates the first test alone.
        if (FScanner.TakeKeyword(u"not"))
            return Negation(ParseFactor());
        if (!FScanner.TakeSign(u"("))
            return ParseTest(ParseField());
        CCondition condition = ParseOr();
        Require(FScanner.TakeSign(u")"));
        return condition;
    }

    const TField& ParseField()
    {
        const auto name = FScanner.TakeName();
        Require(name.has_value());
        return *FDataSet.FieldByName(*name);
    }

    COperand OperandOf(const TField& field) const
    {
        return [store = FStore, index = field.GetIndex()](int id) { return store->Read(id, index); };
    }

    COperand ParseOperand()
    {
        // Constants are tried first, so on this side a field named true is reachable only in
        // brackets.
        if (const auto constant = FScanner.TakeConstant())
            return [value = *constant](int) { return value; };
        return OperandOf(ParseField());
    }

    CCondition ParseTest(const TField& field)
    {
        for (const CComparison& comparison : Comparisons) {
            if (FScanner.TakeSign(comparison.Sign))
                return ParseComparison(field, comparison);
        }
        // One "not" serves "is not null", "not in" and "not like". When no operator fits,
        // ParseLike raises the error.
        const bool nullTest = FScanner.TakeKeyword(u"is");
        const bool negated = FScanner.TakeKeyword(u"not");
        CCondition test = nullTest ? ParseNull(field) : FScanner.TakeKeyword(u"in") ? ParseIn(field) : ParseLike(field);
        return negated ? Negation(std::move(test)) : test;
    }

    CCondition ParseComparison(const TField& field, const CComparison& comparison)
    {
        return [left = OperandOf(field), right = ParseOperand(), comparison, ignoreCase = FIgnoreCase](int id) {
            const Variant a = left(id), b = right(id);
            return a.IsNull() || b.IsNull() ? TTruth::Unknown : TruthOf(Holds(comparison, a, b, ignoreCase));
        };
    }

    CCondition ParseNull(const TField& field)
    {
        Require(FScanner.TakeKeyword(u"null"));
        // A null test is never Unknown, so its negation is exact.
        return [store = FStore, index = field.GetIndex()](int id) { return TruthOf(store->IsNull(id, index)); };
    }

    CCondition ParseIn(const TField& field)
    {
        Require(FScanner.TakeSign(u"("));
        // "x in (1, 2)" becomes "x = 1 or x = 2". An empty list fails while its first operand is
        // parsed, and a null field in the list keeps "not in" from holding.
        std::vector<CCondition> choices;
        do
            choices.push_back(ParseComparison(field, Equality));
        while (FScanner.TakeSign(u","));
        Require(FScanner.TakeSign(u")"));
        return Junction(std::move(choices), TTruth::True);
    }

    CCondition ParseLike(const TField& field)
    {
        Require(FScanner.TakeKeyword(u"like"));
        const auto text = FScanner.TakeConstant();
        Require(text && text->IsString());
        // The pattern is compiled once, and `buffer` is reused from row to row, so one filter must
        // not run in two threads at once.
        return [store = FStore, index = field.GetIndex(), pattern = CLikePattern(text->Text(), FIgnoreCase),
                ignoreCase = FIgnoreCase, buffer = QString()](int id) mutable {
            if (store->IsNull(id, index))
                return TTruth::Unknown;
            return TruthOf(pattern.MatchesFolded(ignoreCase ? store->ReadFoldedText(id, index, buffer)
                                                            : store->ReadText(id, index, buffer)));
        };
    }

    CFilterScanner FScanner;
    bool FIgnoreCase;
    const TDataSet& FDataSet;
    const CRowStore* FStore;
    int FNesting = 0;
};

} // namespace

CRowFilter CompileFilter(const QString& expression, bool ignoreCase, const TDataSet& dataSet, const CRowStore& store)
{
    return CFilterParser(expression, ignoreCase, dataSet, store).Parse();
}
