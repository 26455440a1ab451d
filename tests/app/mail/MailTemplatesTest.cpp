/*
 * Expands letter templates, in which expressions and repeated groups stand between pilcrow signs,
 * and compares the text or the error. One value processor and one scope serve all cases of a test,
 * so state left by a failed case would show in the next.
 */
#include "app/mail/MailTemplates.h"
#include "app/printing/values/ValueProcessor.h"
#include "support/main/Testing.h"

class MailTemplates : public testing::Test {
protected:
    QString Expand(const QString& text) { return ExpandMailTemplate(Scope, text, "Html"); }

    CValueProcessor Values;
    // Declared after Values because it is constructed from it. The script text adds a function
    // that templates can call.
    CMailTemplateScope Scope{Values, "function Twice(n: Integer): Integer; begin Result := n * 2 end;"};
};

TEST_F(MailTemplates, ExpandsExpressionsAndGroups)
{
    // In the fifth case the quoted colon and pilcrow do not end the expression: the string has
    // four characters, so rows 0 to 3 run and row 1 is hidden, giving 023. In the last, the inner
    // count follows the outer index, giving one star and then two.
    const std::pair<QString, QString> cases[] = {
        {"x", "x"},
        {"a¶Twice(21)¶b¶Null¶c¶¶d¶'кінець'", "a42bcdкінець"},
        {"[¶group_begin:g::¶один¶group_end:g¶]", "[один]"},
        {"¶group_begin:g:Null:¶-¶group_end:g¶¶group_begin:g:2:false¶-¶group_end:g¶.", "."},
        {"¶group_begin:g:Length('a:''¶'):Get('index_g') <> 1¶¶Get('index_g')¶¶group_end:g¶", "023"},
        {"¶group_begin:р.1:2:¶(¶group_begin:in:Get('index_р.1') + 1:¶*¶group_end:in¶)¶group_end:р.1¶", "(*)(**)"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Expand(text), expected);
}

TEST_F(MailTemplates, SaysWhereItFailedAndStartsCleanAgain)
{
    // In the last case the divisor 2 minus the index reaches zero in row 2, which the message
    // names as g,2.
    const std::pair<QString, QString> cases[] = {
        {"¶group_begin:1g::¶", "Погана назва групи в шаблоні листа (Html)"},
        {"¶group_begin:g:1¶", "Поганий вираз для кількості рядків групи g в шаблоні листа (Html)"},
        {"¶group_begin:g:1:'¶", "Поганий вираз для видимості рядків групи g в шаблоні листа (Html)"},
        {"¶group_begin:g::¶¶group_end:G¶", "Відсутнє закінчення групи g в шаблоні листа (Html)"},
        {"¶group_begin:g::¶¶group_begin:g::¶¶group_end:g¶¶group_end:g¶",
         "Перевизначення групи g в шаблоні листа (Html;g,0)"},
        {"¶group_begin:g:(:¶¶group_end:g¶", "Помилка обчислення кількості рядків  (Html)"},
        {"¶group_begin:g::(¶¶group_end:g¶", "Помилка обчислення видимості рядка Html;g,0"},
        {"¶group_begin:g:5:¶¶1 div (2 - <index_g>)¶¶group_end:g¶",
         "Помилка обчислення виразу 1 div (2 - <index_g>) (Html;g,2)"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(MessageRaisedBy([&] { Expand(text); }).section('\n', 0, 0), expected);
    // The group's index must not outlive an expansion that failed inside its loop.
    EXPECT_TRUE(Values.GetVariable("index_g").IsNull());
}
