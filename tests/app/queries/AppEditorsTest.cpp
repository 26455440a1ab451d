#include "support/appdata/AppData.h"
#include "support/forms/Dialogs.h"
#include "support/input/Input.h"
#include "support/main/Testing.h"

#include "Controls/combo/ComboBoxExt.h"
#include "Frames/params/FramDataSetParams.h"
#include "app/queries/MorvekParamEditors.h"
#include "platform/runtime/StringList.h"

namespace {

class AppParamEditors : public testing::Test {
protected:
    AppParamEditors() { RegisterMorvekParamEditors(); }

    /// The parameter's SQL after that stored value was read, or the reason why there is none.
    QString SqlOf(const QString& attributes, const QString& stored)
    {
        const TStringList values{"p=" + stored};
        Panel.RebuildAndRead(":{p " + attributes + "}", &values);
        try {
            return Panel.ApplyQueryParam(":p");
        } catch (const Exception& error) {
            return error.Message;
        }
    }

    /// The operator of the Odesa branch (3), with its office (5), who may not query all organisations.
    CAppData Data{TTestData::Firm, "odesa"};
    TFrameDataSetParams Panel;
};

} // namespace

TEST_F(AppParamEditors, StartWithTheirDefaults)
{
    const std::pair<QString, QString> cases[] = {{"t: i qor: wk", "null"},
                                                 {"t: i qor: wk sp: u", ""},
                                                 {"t: i qor: wk ini: #4", "4||\"Оцінка майна\""},
                                                 {"t: i qor: sel sp: E", ""},
                                                 {"t: i qor: sel sp: Eu", "3||\"Одеська філія\""},
                                                 {"qor: sel sp: Eu", "Одеська філія"},
                                                 {"t: i qor: sel sp: EuK", ""},
                                                 {"t: i qor: sel sp: EUu", "3||\"Єременко Марія Іванівна\""}};
    for (const auto& [attributes, stored] : cases) {
        Panel.RebuildAndInit(":{p " + attributes + "}");
        EXPECT_EQ(Panel.GetParamValueText("p"), stored) << attributes;
    }
}

TEST_F(AppParamEditors, WorkKindIsAnIdOrAName)
{
    EXPECT_EQ(SqlOf("t: i qor: wk", "null"), "null");
    EXPECT_EQ(SqlOf("t: i qor: wk", "2||\"стара назва\""), "2");
    EXPECT_EQ(SqlOf("qor: wk", "Консультації||\"Консультації\""), "'Консультації'");
    EXPECT_EQ(SqlOf("t: i qor: wk sp: r", "99||\"Вид \"\"Б\"\"\""), "null");
    EXPECT_EQ(Find<QComboBox>(&Panel, "p")->placeholderText(), "Вид \"Б\"");
}

TEST_F(AppParamEditors, SelectEditorAsksAndClears)
{
    CDialogs dialogs;
    int changes = 0;
    Panel.OnParamChange = [&](auto*, auto*) { ++changes; };
    Panel.resize(400, 100);
    Panel.RebuildAndInit(":{p t: i qor: sel empty: усі}");
    Activate(&Panel);
    EXPECT_EQ(Find<QLineEdit>(&Panel, "p")->text(), "усі");
    for (const char* answer : {"12", "12", ""}) {
        dialogs.ExpectInput(answer);
        ClickButton(Panel, "pSelectButton");
    }
    EXPECT_EQ(Panel.ApplyQueryParam("a = :p"), "a = 12");
    ClickButton(Panel, "pClearButton");
    EXPECT_EQ(Panel.ApplyQueryParam("a = :p"), "a  is null");
    EXPECT_EQ(changes, 2);
    Panel.SetReadOnly(true);
    EXPECT_TRUE(Find(&Panel, "pSelectButton")->isHidden());
}

TEST_F(AppParamEditors, ForgedValuesDoNotLeaveTheOperatorsOrganisation)
{
    const QString firmRefused = "Ви не маєте права переглядати інфоромацію за вибраним виконавцем";
    const QString userRefused = "Ви не маєте права переглядати інфоромацію за організацією вибраного оператора";
    const std::tuple<QString, QString, QString> cases[] = {
        {"t: i sp: E", "5||\"Львівська філія\"", "5"},
        {"t: i sp: E", "2||\"Одеська філія\"", firmRefused},
        {"t: i sp: E", "", "null"},
        {"t: i sp: Ei", "2", "null"},
        {"t: i sp: EiP", "2", firmRefused},
        {"t: i sp: Eb", "3||\"x\"", ":p"},
        {"t: i sp: Eb", "", ":p"},
        {"t: i sp: Eb", "2||\"x\"", firmRefused},
        {"t: i sp: Eb", "0x3", firmRefused},
        {"t: i sp: Eb", "2x", "Error parameter p data conversion"},
        {"sp: E", "Ізмаїльське відділення", "'Ізмаїльське відділення'"},
        {"sp: E", "Львівська філія", firmRefused},
        {"sp: Eb", "3||\"Львівська філія\"", firmRefused},
        {"sp: E", "2||\"Одеська філія\"", firmRefused},
        {"sp: Ew", "*", firmRefused},
        {"sp: Ez", "2", firmRefused},
        {"sp: Ez", "3 or 1", firmRefused},
        {"t: i sp: U", "5", "5"},
        {"t: i sp: U", "1", userRefused},
        {"t: i sp: Ub", "999", userRefused},
        {"sp: U", "Їжакевич Дар'я Сергіївна", "'Їжакевич Дар''я Сергіївна'"},
        {"sp: U", "Гнатюк Ігор Васильович", userRefused}};
    for (const auto& [attributes, stored, sql] : cases)
        EXPECT_EQ(SqlOf("qor: sel restricted: 1 " + attributes, stored), sql) << attributes << " " << stored;

    EXPECT_EQ(SqlOf("qor: sel restricted: 0 t: i sp: E", "2"), "2");
    Sql("update users set u_rights = 6 where u_id = 3");
    Data.LogIn("odesa");
    EXPECT_EQ(SqlOf("qor: sel restricted: 1 t: i sp: E", "2"), "2");
}
