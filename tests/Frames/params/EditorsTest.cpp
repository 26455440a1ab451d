/*
 * Checks the parameter editors by way of the short descriptions they are built from. The panel
 * turns a description such as ":{p t: i ini: 7}" into an editor, and the tests then read back its
 * class, its stored text, the SQL put in place of the parameter, or the state of its widgets.
 * Tables of cases rebuild the same panel again and again, so an editor is looked up by name after
 * each build. Tests that click or type call Show, which also activates the form.
 */
#include "PanelFixture.h"

#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "params/editors/CheckBoxParamEditor.h"
#include "params/editors/CheckListParamEditor.h"
#include "params/editors/ChoiseParamEditor.h"
#include "params/editors/DateParamEditor.h"
#include "params/editors/DecorationParams.h"
#include "params/editors/PeriodKinds.h"
#include "params/editors/PeriodParamEditor.h"
#include "params/editors/TextParamEditors.h"

#include <QListWidget>
#include <QMenu>

using ParamEditors = CPanelFixture;

// Several keys may claim one description, and the table fixes which wins: "t: b" beats a choice
// list, "ckl" beats "chs", and "chs" beats "t: dp". Two rows make a memo only when neither a type
// nor a special key says otherwise: "t: i r: 2" stays a plain edit and "r: 2 sp: x" becomes a
// label.
TEST_F(ParamEditors, AreChosenByPriority)
{
    const std::pair<QString, const std::type_info*> cases[] = {{"", &typeid(CEditParamEditor)},
                                                               {"t: i r: 2", &typeid(CEditParamEditor)},
                                                               {"t: dt", &typeid(CDateParamEditor)},
                                                               {"t: dp", &typeid(CPeriodParamEditor)},
                                                               {"r: 2", &typeid(CMemoParamEditor)},
                                                               {"r: 2 sp: x", &typeid(CLabelParam)},
                                                               {"sp: sx", &typeid(CSeparatorParam)},
                                                               {"t: dp chs: 1", &typeid(CChoiseParamEditor)},
                                                               {"r: 2 sp: h", &typeid(CChoiseParamEditor)},
                                                               {"ckl: 1 chs: 1", &typeid(CCheckListParamEditor)},
                                                               {"t: b chs: 1", &typeid(CCheckBoxParamEditor)}};
    for (const auto& [attributes, type] : cases) {
        Panel.Rebuild(":{p " + attributes + "}");
        const CCustomParamEditor& editor = Editor("p");
        // Applied to a reference, typeid gives the class of the object itself, so a derived editor
        // would not pass for its base.
        EXPECT_EQ(typeid(editor), *type) << attributes;
    }
}

TEST_F(ParamEditors, LoadFromWrittenDescriptionAndKnowTheirInitialValue)
{
    Panel.Rebuild(":{p t: i} :{d t: dt}");
    // The editor in the panel only serves as a pattern for a new one, which then loads a
    // description of its own, written without the ":{" and "}".
    const std::unique_ptr<CCustomParamEditor> editor = Editor("p").CreateInstance(&Panel);
    ASSERT_TRUE(editor->LoadDescriptionText("n t: i l: Кількість ini: 7", 0));
    EXPECT_EQ(editor->Name, "n");
    EXPECT_EQ(editor->Caption, "Кількість");
    editor->SetDefault();
    EXPECT_TRUE(editor->IsDefault());
    editor->SetValue(8);
    EXPECT_FALSE(editor->IsDefault());
    // A date editor is not made from an integer's description.
    EXPECT_FALSE(Editor("d").CreateInstance(&Panel)->LoadDescriptionText("n t: i", 0));
}

// Each case gives the keys, the text to be stored and the SQL. The two differ on purpose: dates
// are stored as 05.03.2024 but sent as '2024-03-05', and a quote or backslash is doubled only in
// the SQL. A lone "[" is plain text, while "[2*-3]" is worked out to -6.
TEST_F(ParamEditors, GiveStoredTextAndSql)
{
    const QString today = DateToStr(Date());
    // In the "wtq" case "5%*co? " loses its last space and its Latin letters become Cyrillic; then
    // the typed % is escaped as @%, * turns into % and ? into _. For choice lists a bare initial
    // value is an index from zero, so 1 picks "b|8" and gives 8, while # leads a value, so
    // "[#3+4]" picks 7. A value outside the list is dropped unless "sp: e" is set. Ticked items
    // come out in list order: "b|ab" is stored as "ab|b".
    const std::tuple<QString, QString, QString> cases[] = {
        {"", "", "''"},
        {"ini: \"O'Neil\\\"", "O'Neil\\", "'O''Neil\\\\'"},
        {"ini: [", "[", "'['"},
        {"sp: wtq ini: '5%*co? '", "5%*\u0441\u043e?", "'5@%%\u0441\u043e_'"},
        {"sp: z ini: \"1,'a'\"", "1,'a'", "1,'a'"},
        {"sp: b ini: x", "x", ":p"},
        {"sp: o ini: x", "x", ""},
        {"sp: i ini: x", "x", "null"},
        {"sp: ipP ini: x", "x", ""},
        {"sp: P vis: 0 ini: x", "x", "'x'"},
        {"t: i", "", "null"},
        {"t: i sp: u", "0", "0"},
        {"t: i ini: [2*-3]", "-6", "-6"},
        {"t: f ini: 2,5", "2.5", "2.500000"},
        {"t: f ini: 12abc", "12", "12.000000"},
        {"t: dt ini: 5.3.2024", "05.03.2024", "'2024-03-05'"},
        {"t: dt ini: NULL", "", "null"},
        {"t: dt sp: u", today, "'" + FormatDateTime("yyyy-mm-dd", Date()) + "'"},
        {"t: b ini: TRUE", "1", "1"},
        {"t: b ini: yes", "0", "0"},
        {"t: i chs: (a|7,b|8) ini: 1", "8", "8"},
        {"t: i chs: (a|7,b|8) ini: [#3+4]", "7", "7"},
        {"t: i chs: (a|7,all|) ini: 1", "", "null"},
        {"t: f chs: (1.50,2) ini: #1.5", "1.5", "1.500000"},
        {"t: i sp: h ini: #-", "", "null"},
        {"t: f chs: 1,2 sp: e ini: #-", "", "null"},
        {"chs: a,b ini: x", "", "null"},
        {"chs: a,b ini: #c", "", "null"},
        {"chs: a,b sp: e ini: #c", "c", "'c'"},
        {"ckl: a,ab,b ini: b|ab", "ab|b", "'ab|b'"},
        {"t: dp sp: d ini: 1.2.2024&3.4.2024", "01.02.2024&03.04.2024", "'01.02.2024&03.04.2024'"},
        {"t: dp sp: du", today + "&" + today, "'" + today + "&" + today + "'"},
        {"t: dp", "", "null"},
        {"t: dp sp: iu", "", "null"},
        {"t: dp sp: ip", "", ""},
        {"t: dp sp: diP ini: 1.2.2024", "", "'01.02.2024&01.02.2024'"}};
    for (const auto& [attributes, stored, sql] : cases) {
        Panel.RebuildAndInit(":{p " + attributes + "}");
        EXPECT_EQ(Editor("p").GetValueText(), stored) << attributes;
        EXPECT_EQ(Panel.ApplyQueryParam(":p"), sql) << attributes;

        const TStringList written = Written();
        // Overwrites the value first; otherwise reading the written text back could do nothing and
        // still pass.
        Read({"p=1"}, false);
        Read(written);
        // Some kinds, by their keys, write nothing, so there is no text to come back from.
        EXPECT_TRUE(written.IsEmpty() || Editor("p").GetValueText() == stored) << attributes;
    }
}

TEST_F(ParamEditors, RefuseValuesThatDoNotFit)
{
    const std::pair<QString, QString> cases[] = {
        {":{p t: i ini: 12a}", "Error parameter p data conversion"},
        {":{p t: i chs: 1,2 sp: u l: Рік}", "Некорректное значение целочисленного параметра {p} (Рік)"},
        {":{p t: dt ini: soon}", "Неверно введенные данные по умолчанию"},
        {":{p ini: [q]}", "Неверно введенные данные по умолчанию"}};
    for (const auto& [text, message] : cases) {
        // Building and making the SQL run under one handler, so a case passes whichever of the two
        // steps raises the message.
        const auto run = [&] {
            Panel.RebuildAndInit(text);
            Panel.ApplyQueryParam(text);
        };
        EXPECT_EQ(MessageRaisedBy(run), message);
    }
}

TEST_F(ParamEditors, ShowAndHideThoseThatFollow)
{
    const CShownErrors errors;
    // "vsw" on a switch governs the editors after it: 1 reaches just a, and 5 reaches b and period
    // although no more than two follow.
    Show(":{on t: b vsw: 1} :{a} :{count t: i vsw: 5} :{b} :{period t: dp}");
    EXPECT_FALSE(Editor("a").Visible);
    Click(Find(&Panel, "on"));
    EXPECT_TRUE(Find(&Panel, "a")->isVisible());

    // Any number other than zero counts as on, negative ones included.
    Type(Find(&Panel, "count"), "-2");
    EXPECT_TRUE(Find(&Panel, "periodYearCombo")->isVisible());
    // Two backspaces empty the field, which counts as off. With the two keys before them that
    // makes four reported changes.
    Type(Find(&Panel, "count"), "\b\b");
    EXPECT_FALSE(Find(&Panel, "b")->isVisible());
    EXPECT_EQ(Changed.count("count"), 4);
    // The hidden period yields null, and the equals sign before it is replaced too, as "x = null"
    // would never be true in SQL.
    EXPECT_EQ(Panel.ApplyQueryParam("x = :period"), "x  is null");
}

TEST_F(ParamEditors, HistoryKeepsTheNewestDistinctTexts)
{
    const QString text = ":{city sp: h0 lim: 3}";
    Show(text);
    for (const char* city : {"Київ", "Львів", "Київ", "Київ", "Суми", "Рівне"}) {
        Retype(Find(&Panel, "city"), city);
        // With true the text also enters the history. A repeated text moves to the front instead
        // of being added twice, so the six entries leave Рівне, Суми, Київ, and Львів falls off at
        // the limit of 3.
        Panel.CommitEditors(true);
    }
    Retype(Find(&Panel, "city"), "Луцьк");
    // With false the value is committed but the history stays as it was, so Луцьк appears among
    // the values only.
    Panel.CommitEditors(false);
    TStringList values, history;
    Panel.WriteValues(&values, &history, "Q1.");
    EXPECT_EQ(values.Lines(), QStringList{"Q1.city=Луцьк"});
    EXPECT_EQ(history.Lines(), (QStringList{"Q1.city.History.Count=3", "Q1.city.History.0=Рівне",
                                            "Q1.city.History.1=Суми", "Q1.city.History.2=Київ"}));

    Panel.Rebuild(text);
    Panel.ReadValues(&values, &history, "Q1.", false);
    EXPECT_EQ(Value("city"), "Луцьк");
    // With this description the start value is the newest entry of the history, not the value read
    // before.
    Panel.InitValues();
    EXPECT_EQ(Value("city"), "Рівне");
    // No values are given and missing ones are kept, so only the history is read and the text
    // stands.
    Panel.ReadValues(nullptr, &history, "Q1.", true);
    EXPECT_EQ(Value("city"), "Рівне");
}

TEST_F(ParamEditors, CheckListFollowsClicksAndMethodsUnlessReadOnly)
{
    Show(":{kinds ckl: (Перший|a,b,c)}");
    auto* list = Find<QListWidget>(&Panel, "kinds");
    // The offset from the corner of the item lands on its check box rather than on the text.
    const auto clickBox = [&](int row) { Click(list, list->visualItemRect(list->item(row)).topLeft() + QPoint(8, 8)); };
    clickBox(0);
    Panel.CallFunction(R"(kinds.Set_Checked("c", "TRUE"))");
    // Method names and "TRUE" are taken in any letter case, and asking about the unknown item z
    // gives false, not an error.
    EXPECT_EQ(Value(R"(kinds + kinds.is_checked("a") + kinds.is_checked("z"))"), "a|ctruefalse");
    Panel.SetReadOnly(true);
    clickBox(0);
    clickBox(1);
    EXPECT_EQ(Value("kinds"), "a|c");
    // Only the first click is reported; the change made by the script and the two clicks on the
    // read-only list are not.
    EXPECT_EQ(Changed, QStringList{"kinds"});

    // Changing an unknown item is an error, unlike asking about one.
    const std::pair<QString, QString> failures[] = {
        {"kinds.is_checked(1,2)", "Метод is_checked параметра kinds ожидает только одного аргумента"},
        {"kinds.set_checked(1)", "Метод set_checked параметра kinds ожидает двух аргументов"},
        {"kinds.set_checked(1,1)", "Метод set_checked параметра kinds не нахожу элемента 1"},
        {"kinds.Sort()", "Метод Sort параметра kinds не найден"}};
    for (const auto& [call, message] : failures)
        EXPECT_EQ(MessageRaisedBy([&] { Panel.Evaluate(call); }), message);
}

TEST_F(ParamEditors, PeriodKeepsItsSpanInBothForms)
{
    const QString year = QString::number(DecodeDate(Date()).Year - 1);
    Show(":{p t: dp}");
    const auto& period = dynamic_cast<CPeriodParamEditor&>(Editor("p"));
    Choose(period.KindCombo, "II квартал");
    // A quarter without a year gives no dates yet.
    EXPECT_TRUE(Panel.Evaluate("p.date1.year").IsNull());
    Choose(period.YearCombo, year);
    // The second date is the day after the period ends: the second quarter runs up to 1 July.
    EXPECT_EQ(Value("p"), "01.04." + year + "&01.07." + year);

    period.ModeMenu->actions().at(1)->trigger();
    EXPECT_TRUE(period.DateTo->isVisible() && !period.KindCombo->isVisible());
    EXPECT_EQ(period.DateTo->GetText(), "01.07." + year);
    // Only the first date moves. The sum is then day 10 plus month 7, which is 17.
    Panel.CallFunction("p.date1 = \"10.06." + year + "\"");
    EXPECT_EQ(Value("p.Date1.Day + p.date2.month"), "17");
    period.ModeMenu->actions().at(0)->trigger();
    // The span from 10 June to 1 July is shown as June when the combo boxes return.
    EXPECT_EQ(period.KindCombo->GetText(), "червень");
    // The two choices made in the combo boxes are reported; switching the form and setting a date
    // by script are not.
    EXPECT_EQ(Changed.size(), 2);

    Read({"p=01.03.1990&01.04.1990"});
    EXPECT_EQ(period.KindCombo->GetText(), "березень");
    // The month is recognised, but the value is null, as it was for a quarter without a year.
    EXPECT_TRUE(period.GetValue().IsNull());

    // An empty stored period stays empty; an unreadable one falls back to today.
    Read({"p="});
    EXPECT_EQ(period.KindCombo->GetItemIndex(), -1);
    Read({"p=soon"});
    // The captions start with the twelve months, January at index 0.
    EXPECT_EQ(period.KindCombo->GetText(), PeriodKindCaptions().at(DecodeDate(Date()).Month - 1));
    Panel.CallFunction("p.visible = false");
    // A hidden period gives an empty value rather than null, yet the SQL is the same.
    EXPECT_TRUE(period.GetValue().IsEmpty());
    EXPECT_EQ(Panel.ApplyQueryParam("x = :p"), "x  is null");
}

TEST_F(ParamEditors, CaptionsFollowTheirKeysAndProperties)
{
    Show(":{a stl: bc255 la: R lw: 90} :{box t: b stl: italic la: l l: R&D} :{d t: dt ini: 5.3.2024}");
    // "bc255" means bold with colour 255, which is clRed because red is the lowest byte of a
    // TColor.
    EXPECT_EQ(Value("a.label.font.colorstr + a.label.font.bold + a.label.alignment + a.label.width"),
              "clRedtrueright90");
    EXPECT_EQ(Value("box.label.alignment + box.label.font.italic + box.label.width + d.month"), "lefttrue03");
    // The space before clNavy is accepted, and a.font.size reaches the label as well as the field.
    Panel.CallFunction(R"(a.Caption = "Назва"; a.label.font.color = " clNavy"; a.font.size = 20; a.width = 150;
                          a.readonly = true; box.label.font.underline = true; box.label.alignment = "Right")");
    const auto* label = Find<QLabel>(&Panel, "aLabel");
    EXPECT_EQ(label->text(), "Назва");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(label->font().pointSize(), 20);
    EXPECT_EQ(Find(&Panel, "a")->width(), 150);
    EXPECT_TRUE(Find<QLineEdit>(&Panel, "a")->isReadOnly());
    // The caption of a check box is part of the box, so its label font is the font of the box.
    EXPECT_TRUE(Find(&Panel, "box")->font().underline());
    // The check box keeps its alignment although the script asked for the right.
    EXPECT_EQ(Value("box.label.alignment"), "left");
    EXPECT_EQ(MessageRaisedBy([&] { Panel.CallFunction("a.Name = 1"); }), "Свойство Name параметра a не найдено");
}
