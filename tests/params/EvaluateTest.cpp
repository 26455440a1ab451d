#include "support/main/Testing.h"

#include "Common/DBNull.h"
#include "params/expression/Evaluate.h"

namespace {

Variant Evaluated(const QString& text)
{
    const auto identifiers = [](const QString& name) -> Variant {
        if (name == "smallest")
            return DB_NULL_INT;
        return "<" + name + ">";
    };
    const auto functions = [](const QString& name, const Variant& arguments) -> Variant {
        return name + QString::number(arguments.IsArray() ? arguments.Items().size() : !arguments.IsEmpty());
    };
    return EvaluateExpr(text, identifiers, functions);
}

} // namespace

TEST(Evaluate, GivesValuesOfTheRightType)
{
    const std::pair<QString, Variant> cases[] = {
        {"1 + 2*3", 7.0},
        {"(1+2)*3", 9.0},
        {"7%3", 1},
        {"7/2", 3.5},
        {"10-3-2", 5.0},
        {"2^3^2", 64.0},
        {"1.2.3 + .5", 1.7},
        {"", Unassigned()},
        {"NULL", Null()},
        // signs
        {"-2^2", -4.0},
        {"2*-3", -6.0},
        {"2^-1", 0.5},
        {"1--1", 2.0},
        {"8/-2/2", -2.0},
        {"2*-3+1", -5.0},
        {"1<-2", false},
        {"smallest % -1", 0},
        // texts and truth
        {R"("a" + 1 + true)", "a1true"},
        {R"x("a \"(b,$\c" )x", "a \"(b,$\\c"},
        {R"("10" < 9)", true},
        {"1<2 && 2<=2 && !(1>=2) && 1!=2", true},
        {"false && true || TRUE", true},
        {R"("a"=="A")", false},
        // functions
        {"IIF(1>2, 1/0, 5)", 5.0},
        {R"(substr("abcdef",2,3) + SubStr("abc",0,2) + substr("abc",9,1))", "bcdab"},
        {R"(length(upper("їх")+lower("Ґ")))", 3},
        {R"(upper("їх"))", "ЇХ"},
        {"max(toint(2), 2)", 2},
        {"min(3, 2)", 2.0},
        {"GetElement((1,2,3), 2) + getelement(4, 0)", 7.0},
        {"sqrt(0) + sqrt(9)", 3.0},
        {"floor(-1.5) + ceil(1.2) + abs(-3) + lg(100) + ln(exp(0)) + cos(0) + sin(0) + tan(0)", 6.0},
        {R"(isempty(smallest) && isempty("") && isempty(unassigned) && !isempty(0) && !isnull(""))", true},
        {R"(tostring(tobool(todouble("1.5"))))", "true"},
        // resolvers
        {"Сума.D1", "<сума.d1>"},
        {"<True>", "<true>"},
        {"F() + F(1) + F(1,2,3,4,5,6,7,8,9,10)", "F0F1F10"}};
    for (const auto& [text, expected] : cases) {
        const Variant value = Evaluated(text);
        EXPECT_EQ(value.Type(), expected.Type()) << text;
        EXPECT_EQ(VarToStr(value), VarToStr(expected)) << text;
    }
}

TEST(Evaluate, SaysWhyItFails)
{
    const std::pair<QString, QString> cases[] = {{"a b", "Unexpected space between 'a' and 'b'"},
                                                 {"1+$", "Incorrect symbol '$'"},
                                                 {"(1", "Incorrect brackets"},
                                                 {"max(1,2,3,4,5,6,7,8,9,10,11)", "Too many arguments"},
                                                 {"1=1", "Incorrect operator"},
                                                 {"true&true", "Incorrect operator"},
                                                 {"1!2", "Incorrect operator"},
                                                 {"12a", "Incorrect Number 12a"},
                                                 {R"("a""b")", R"(Incorrect expression "a""b")"},
                                                 {"(1)(2)", "Incorrect expression (1)(2)"},
                                                 {"f(1)g", "Incorrect Identifier f"},
                                                 {"x", "Callback function is NULL"},
                                                 {"Foo(1)", "Unknown function Foo"},
                                                 {"true+1", "Incorrect type"},
                                                 {"1&&true", "Incorrect type"},
                                                 {"length(1)", "Incorrect type"},
                                                 {"false && 1/0>1", "Division by zero"},
                                                 {"1%0.4", "Division by zero"},
                                                 {"max(1,2,3)", "Incorrect number of arguments"},
                                                 {"GetElement((1,2),2)", "Index is out of bounds."},
                                                 {"sqrt(-1)", "Sqrt Domain Error"},
                                                 {"ln(0)", "Ln Domain Error"},
                                                 {"lg(0)", "Lg Domain Error"},
                                                 {"10^400", "Pow Result out of range"},
                                                 {"(-8)^0.5", "Pow Domain Error"},
                                                 {"iif()", "iif: Expression missing"},
                                                 {"iif(1,2)", "iif: Incorrect number of arguments"},
                                                 {"iif(1,2,3,4)", "iif: Too many arguments"}};
    for (const auto& [text, message] : cases)
        EXPECT_EQ(MessageRaisedBy([&] { EvaluateExpr(text); }), message) << text;
}

TEST(Evaluate, RefusesNestingThatWouldOverflowTheStack)
{
    const auto nested = [](int depth) { return QString(depth, u'(') + "1" + QString(depth, u')'); };
    EXPECT_THROW(EvaluateExpr(nested(5000)), EEvaluateError);
    EXPECT_EQ(EvaluateExpr(nested(900)).ToInt(), 1);
}
