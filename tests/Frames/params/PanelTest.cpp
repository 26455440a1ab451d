/*
 * Exercises the parameter panel as a whole: how it parses its text, fills in SQL, runs the @
 * functions, stores values and lays out its editors. Most tests build the panel from a
 * description, act by script or by keyboard and mouse, then compare the values, the reported
 * changes or the message raised. Scripts and the operator take different paths: both change
 * values, but the tests expect change reports only for what the operator does.
 */
#include "PanelFixture.h"

#include "support/forms/Dialogs.h"

#include "Common/localization/Localization.h"
#include "Common/localization/LocalizationManager.h"
#include "params/expression/Evaluate.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/MessageBox.h"

#include <QMenu>
#include <QScrollBar>

using ParamPanel = CPanelFixture;

TEST_F(ParamPanel, TurnsItsTextIntoSql)
{
    // The quoted ':id' must stay as it is, also when it comes from the initial value of n, whose
    // "@f{" must not open a function either. Labels, separators and function bodies vanish from
    // the SQL.
    const QString text = ":{title sp: x} select ':id', @1 from t where id = :{id t: i} and n is :{n ini: ':id @f{'} "
                         "@oninit{id = 5} :{line sp: s}";
    Panel.RebuildAndInit(text);
    // A value that is not null turns "is" into "=". The unknown parameter disappears, while the
    // unknown @v stays.
    EXPECT_EQ(Panel.ApplyQueryParam(text + " :unknown @v"),
              "select ':id', @1 from t where id = 5 and n =':id @f{'    @v");
}

TEST_F(ParamPanel, AppendsTextsThatAgree)
{
    Panel.RebuildAndInit(":{log} :{a t: i o: 1} @f{1} @oncreate{log = \"x\"}");
    // The order of keys, spaces and the case of key and function names do not count as a
    // difference, so a and @f agree and only b is new: log, a and b make three.
    Panel.RebuildAppend(":{a o:1 T:i} :b @F{1} @oncreate{log = log + \"y\"}");
    EXPECT_EQ(Panel.EditorCount(), 3);
    // The appended @oncreate finds log empty, so the result is "y" and not "xy".
    EXPECT_EQ(Value("log"), "y");
    EXPECT_EQ(MessageRaisedBy([&] { Panel.RebuildAppend("@f{2}"); }),
              "Невозможно объединить функции @f с различающимися определениями");
    EXPECT_EQ(MessageRaisedBy([&] { Panel.RebuildAppend(":c :B"); }),
              "Невозможно объединить параметры B - различаются описания");
    Activate(&Form);
    // c stands before the B that is refused, and it stays in the panel.
    EXPECT_TRUE(Find(&Panel, "c")->isVisible());
}

TEST_F(ParamPanel, WorksWithoutEverBeingShown)
{
    // No parent and no call to show: scripts and storage must not depend on widgets being on
    // screen.
    TFrameDataSetParams hidden;
    TStringList values{"sum=2"};
    hidden.RebuildAndRead(":{sum t: f} :{twice t: f} @update_params{twice = sum * 2}", &values);
    ASSERT_TRUE(hidden.HasFunction("Update_Params"));
    hidden.Evaluate("update_params()");
    hidden.WriteValues(&values, nullptr, {});
    // The list already held sum; its entry is kept and twice is added as 2 * 2.
    EXPECT_EQ(values.Lines(), (QStringList{"sum=2", "twice=4"}));
    EXPECT_FALSE(hidden.isVisible());
}

TEST(ParamPanelLanguage, TheSectionOfThePanelReachesItAsItIsMadeAndWhenTheLanguageChanges)
{
    TLocalizationManager& language = *GetLocalizationManager();
    // The manager is shared by the whole program, so the language is put back even when a check
    // ends the test early.
    const CScopeExit reset([&] { language.SetLocalizationFromString(0, {}); });
    const auto load = [&](const QString& hint) {
        language.SetLocalizationFromString(UkrainianLcid, "#422#Українська\n[]\n[TFrameDataSetParams]\nHint=" + hint +
                                                              "\nbranch.Hint=Філія\n");
    };
    load("Параметри");
    // Made after the section was loaded, so the hint has to arrive during construction; the second
    // load has to reach the panel that already exists.
    TFrameDataSetParams panel;
    EXPECT_EQ(panel.toolTip(), "Параметри");
    panel.RebuildAndInit(":{branch}");
    load("Умови");
    EXPECT_EQ(panel.toolTip(), "Умови");
    // An entry with a parameter's name before the dot goes to the editor of that name.
    EXPECT_EQ(Find(&panel, "branch")->toolTip(), "Філія");
}

TEST_F(ParamPanel, StoresOnlyWhatIsShownAndResetsWhatIsMissing)
{
    Panel.RebuildAndInit(":{a} :{memo r: 2 l: Текст} :{n t: i sp: u ini: 7} :{h sp: i} :{o sp: o ini: x} "
                         ":{c t: i chs: (один|1) ini: 0}");
    // The sign ¶ stands for a line break in stored text. o ignores the value offered and keeps x,
    // while the hidden h does take z.
    Read({"memo=1¶2", "o=y", "h=z"});
    EXPECT_EQ(Value("memo + o + h"), "1\n2xz");
    // Writing goes into a list that already has entries: the old a is replaced, but h is not
    // written, so its earlier entry survives. c is stored as 1, the value behind "один".
    TStringList values{"a=old", "h=kept"};
    Panel.WriteValues(&values, {});
    EXPECT_EQ(values.Lines(), (QStringList{"h=kept", "a=", "memo=1¶2", "n=7", "c=1"}));
    Panel.GetQryParValuesText(values, true);
    // The list for reading runs from the last editor to the first, uses the caption where there is
    // one, shows the text of a choice and puts a space for the line break. It includes o, though o
    // is not stored, and leaves out h.
    EXPECT_EQ(values.Lines(), (QStringList{"c: один", "o: x", "n: 7", "Текст: 1 2", "a: "}));
    EXPECT_EQ(Panel.GetParamValueText("N") + Panel.GetParamValueText("h"), "7");
    // Kinds of line break do not matter, but numbers are compared as text, so "07" is not 7.
    EXPECT_TRUE(Editor("memo").SameValueText("1\r\n2") && !Editor("n").SameValueText("07"));

    Read({}, false);
    // Missing values are cleared, not set back to their initial ones: n becomes 0 and not 7.
    EXPECT_EQ(Written(), (QStringList{"a=", "memo=", "n=0", "c="}));

    Panel.RebuildAndInit(":{sum t: f ini: 20000.1} :{none t: f}");
    Panel.GetQryParValuesText(values, true);
    EXPECT_EQ(values.Lines(), (QStringList{"none: ", "sum: 20000.1"}));
}

TEST_F(ParamPanel, ListsPeriodsAndTickedItemsAsTheyAreShown)
{
    Panel.RebuildAndInit(":{p t: dp l: Період} :{s ckl: (Проект|1,Діючий|2,Виконаний|3) l: Стан} :{b t: b l: Разом}");
    const auto shown = [&](const QString& period, const QString& states, const QString& both) {
        Read({"p=" + period, "s=" + states, "b=" + both});
        TStringList values;
        Panel.GetQryParValuesText(values, true);
        return values.Lines();
    };
    // The first of January 2027 is the exclusive end, so the span reads as one year from 2026.
    EXPECT_EQ(shown("01.01.2026&01.01.2027", "2|3", "1"),
              (QStringList{"Разом: так", "Стан: Діючий, Виконаний", "Період: 1 рік з 2026"}));
    EXPECT_EQ(shown("01.03.2026&01.04.2026", "", "0"), (QStringList{"Разом: ні", "Стан: ", "Період: березень 2026"}));
    // In the form with two dates the same parameter is listed by its dates, not by a named period.
    Find<QMenu>(&Form, "pModeMenu")->actions().at(1)->trigger();
    EXPECT_EQ(shown("05.01.2026&20.01.2026", "1", "1"),
              (QStringList{"Разом: так", "Стан: Проект", "Період: 05.01.2026 – 20.01.2026"}));
}

TEST_F(ParamPanel, RunsEventsAndHandlersInOrder)
{
    QStringList log;
    Panel.OnCallFunction = [&](auto*, const QString& name, const Variant& argument, Variant& result) {
        log += name + ":" + argument.ToString();
        result = true;
    };
    Show(":{a onch: Ch onchd: Done onread: Rd} :{b t: b onchd: Done} @oncreate{E(1)} @oninit{E(2); a = 1} "
         "@onread{E(3)}");
    Read({"a=", "b=1"});
    // @oncreate runs before @oninit, and on reading, the handler of a comes before the @onread of
    // the panel. The assignment "a = 1" calls no handler. The exchange empties the log for the
    // second half.
    EXPECT_EQ(std::exchange(log, {}), (QStringList{"E:1", "E:2", "Rd:a", "E:3"}));
    EXPECT_TRUE(Changed.isEmpty());

    Type(Find(&Panel, "a"), "xy");
    Click(Find(&Panel, "b"));
    Focus(Find(&Panel, "a"));
    Type(Find(&Panel, "a"), "z");
    Panel.CommitEditors(false);
    Focus(&After);
    // Ch follows each key, Done waits until the field is left or committed. Leaving a after the
    // commit adds no second Done for the "z". The last Done:b comes although b has not changed
    // since.
    EXPECT_EQ(log, (QStringList{"Ch:a", "Ch:a", "Done:a", "Done:b", "Ch:a", "Done:a", "Done:b"}));
    EXPECT_EQ(Changed, (QStringList{"a", "a", "b", "a"}));
}

TEST_F(ParamPanel, LetsTheOperatorLeaveAFieldWhoseHandlerFails)
{
    CShownErrors errors;
    Show(":{a onchd: missing}");
    Type(Find(&Panel, "a"), "x\t");
    EXPECT_EQ(errors.Take(), QStringList{"Функция missing не найдена."});
    // Nothing was typed since the failed attempt, so the second Tab must get out; otherwise a
    // broken handler would hold the operator in the field.
    Type(Find(&Panel, "a"), "\t");
    EXPECT_TRUE(HasFocus(&After));
}

TEST_F(ParamPanel, FunctionsHaveVariablesOfTheirOwn)
{
    // The name arrives in lower case: the script writes DC.Price.
    Panel.OnGetValue = [](auto*, const QString& name, Variant& value) { value = name == "dc.price" ? 10 : value; };
    // iif must work out only the branch it picks, or fact would call itself without end. The same
    // rule lets inner run while b is empty, because s belongs to outer and inner cannot see it.
    Panel.RebuildAndInit(R"(:{Сума t: i} :b
        @fact{result = iif(arg < 2, 1, arg * Fact(arg - 1))}
        @outer{VAR s = "a;b=c"; var t ignored;; s == 1; result = s; inner()} @inner{iif(isempty(b), 0, s)}
        @set{execute(GetElement(arg, 0) + " = arg", GetElement(arg, 1))} @loop{var x = 1; loop()})");
    // 5! is 120, plus the price of 10.
    EXPECT_EQ(Value("fact(5) + DC.Price"), "130");
    EXPECT_EQ(Value("outer()"), "a;b=c");
    // Calls set for the parameters in turn, and set assigns the 3. b is text, so the sum joins "3"
    // and "3" to "33".
    Panel.Evaluate(R"(foreachpar("set", 3))");
    EXPECT_EQ(Value("b + Сума"), "33");

    // outer fails now because b is filled, so inner reaches for s. In "b >= 1" the equals sign
    // splits the statement, which makes "b >" the target of an assignment.
    const std::pair<QString, QString> failures[] = {
        {"outer()", "Параметр s не найден."},          {"y.value = 5", "Параметр y не найден."},
        {"b >= 1", "Параметр b > не найден."},         {"var arg = 1", "Некорректное определение переменной."},
        {"Message(1)", "Функция Message не найдена."}, {"var 1", "Некорректное определение переменной."}};
    for (const auto& [body, message] : failures)
        EXPECT_EQ(MessageRaisedBy([&] { Panel.CallFunction(body); }), message);

    // Endless recursion has to end in an ordinary error, not in an exhausted stack.
    EXPECT_THROW(Panel.Evaluate("loop()"), EEvaluateError);
    // The x of the aborted loop must be gone with its call.
    EXPECT_EQ(MessageRaisedBy([&] { Panel.Evaluate("x"); }), "Параметр x не найден.");
    Activate(&Form);
    Type(Find(&Panel, "b"), "1");
    EXPECT_EQ(Changed, QStringList{"b"});
}

TEST_F(ParamPanel, ShowsMessages)
{
    CDialogs dialogs;
    dialogs.Expect("MessageBox", [](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Запит");
        ClickButton(box, "BtnNo");
    });
    dialogs.ExpectMessage("Збережено");
    // The third argument 4 gives a box with a No button; with the text alone the answer is IDOK.
    EXPECT_EQ(Panel.Evaluate(R"(message("Далі?", "Запит", 4))").ToInt(), IDNO);
    EXPECT_EQ(Panel.Evaluate(R"(message("Збережено"))").ToInt(), IDOK);
}

TEST_F(ParamPanel, RefusesToBeRebuiltFromInsideItsOwnWork)
{
    // The lookup of "outside" happens while @oninit is running, so this rebuild would destroy the
    // editors in use.
    Panel.OnGetValue = [](TFrameDataSetParams* panel, const QString&, Variant&) { panel->Rebuild(":z"); };
    EXPECT_EQ(MessageRaisedBy([&] { Panel.RebuildAndInit(":a @oninit{a = outside}"); }),
              "Rebuild called when frame is locked");
    // The refused rebuild leaves the panel as it was, with a still empty.
    EXPECT_EQ(Written(), QStringList{"a="});
}

TEST_F(ParamPanel, OrdersEditorsAndTabStopsByTheirKeys)
{
    // Positive "o" keys come first in rising order, then editors without one as written, then the
    // negative ones, -3 before -1. That gives a, b, c, d, e, f.
    Show(":{b o: 2} :c :{f o: -1} :{a o: 1 t: dt} :{d t: b} :{title sp: x} :{e o: -3 r: 2}");
    EXPECT_EQ(Panel.GetFirstFocusControl(), Find(&Panel, "a"));
    Focus(&Before);
    QString visited;
    // The limit of 20 ends the loop if focus never reaches the field after the panel.
    for (int i = 0; i < 20 && !HasFocus(&After); ++i) {
        Press(&Form, Qt::Key_Tab);
        // The title has no control to focus, and an editor that holds focus for more than one Tab
        // is noted once.
        for (const auto& editor : Panel.Editors)
            if (editor->GetControl() && HasFocus(editor->GetControl()) && !visited.endsWith(editor->Name))
                visited += editor->Name;
    }
    EXPECT_EQ(visited, "abcdef");
}

TEST_F(ParamPanel, KeepsControlsApartAndScrollsWhatDoesNotFit)
{
    Show(":{a w: 90} :{d t: dt sp: c} :{list ckl: a,b,c,d} :{box t: b} :{p t: dp} :{line sp: s} :{title sp: xl} "
         ":{c chs: x,y} :{up t: b sp: c} :{h sp: h fs: 14} :{memo r: 3+}");
    for (const QSize size : {QSize(900, 600), QSize(420, 600), QSize(420, 200)}) {
        Form.resize(size);
        // The layout settles later than the resize; only the height of 200 should bring up the
        // scroll bar.
        ASSERT_TRUE(WaitUntil([&] { return Panel.verticalScrollBar()->isVisible() == (size.height() == 200); }));
        Idle();
        QRegion taken;
        for (const auto& editor : Panel.Editors) {
            for (const QWidget* control : editor->Controls()) {
                // Hidden controls, such as the unused form of a period, may keep a stale geometry.
                if (control->isHidden())
                    continue;
                // The region collects the controls placed so far, so a new one is tested against
                // all of them, also those of its own editor.
                EXPECT_FALSE(taken.intersects(control->geometry())) << control->objectName() << size.width();
                EXPECT_LT(control->geometry().right(), Panel.viewport()->width()) << control->objectName();
                taken += control->geometry();
            }
        }
        // "r: 3+" lets the memo grow, so it has to end within 6 pixels of the bottom of the
        // content.
        EXPECT_NEAR(Find(&Panel, "memo")->geometry().bottom(), Panel.widget()->height(), 6);
    }
    TurnWheel(Panel.viewport(), -1);
    const int scrolled = Panel.verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0);
    Panel.CallFunction("a = 1");
    // Setting a, which is at the top, by script must not scroll the panel back to it.
    EXPECT_EQ(Panel.verticalScrollBar()->value(), scrolled);
}
