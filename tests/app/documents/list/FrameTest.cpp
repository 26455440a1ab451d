/*
 * Checks the contract list itself: how its filter narrows the rows or refuses to run, what it
 * remembers for an operator, where its colours and extra columns come from, and how a search by
 * code works with the filter. Tests set the controls by name, press the list's button through
 * Run() and compare the ids shown, in order, as one string. Settings are tested across logins and
 * a restart, because leftovers of one operator must not reach the next.
 */
#include "Common/options/Options.h"
#include "ContractList.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "Controls/edits/EditStatic.h"
#include "app/documents/DocListColors.h"
#include "app/shell/session/MainSession.h"
#include "support/card/TestCard.h"

#include <QLabel>
#include <QStyle>

TEST_F(ContractList, FollowsItsFilterAndNamesStatesAndProjects)
{
    Run();
    QStringList rows;
    // Takes the display texts and not the stored values, since the naming of states and projects
    // is what is tested.
    for (TDataSet* data = Frame().GetDataSet(); !data->GetEof(); data->Next())
        rows << data->FieldByName("dc_number")->GetDisplayText() + ' ' +
                    data->FieldByName("dc_state")->GetDisplayText();
    EXPECT_EQ(rows.join(','), "ПРОЕКТ Проект,А-1 Діючий,В-3 Виконаний,Б-4 Розірваний");

    Click(Control("ExecutorBranchChk"));
    Choose(Control<QComboBox>("StateCombo"), "Діючий");
    // Changing a control only marks the filter as changed; the rows stay until Run() loads them.
    EXPECT_TRUE(Frame().ParamsChanged);
    EXPECT_EQ(Run(), "1,6,7");
    // Of 1, 6 and 7 only contract 7 meets both new limits, the price and the start date.
    Type(Control("PriceEndEdit"), "700");
    Control<TDateExt>("StartBeginDateExt")->SetDate(EncodeDate(2020, 7, 1));
    EXPECT_EQ(Run(), "7");
}

TEST_F(ContractList, RefusesAFilterThatMakesNoSense)
{
    Program.LogIn("operator");
    // The three helpers return actions that run later, in the loop, so they copy their arguments;
    // a reference would be dead by then.
    const auto executor = [this](int id) { return [=, this] { Control<TEditStatic>("ExecutorEdit")->Tag = id; }; };
    const auto price = [this](QString name) { return [=, this] { Type(Control(name), "-0,01"); }; };
    const auto reversed = [this](QString range) {
        return [=, this] {
            // The range begins today and ends yesterday, the smallest reversal possible.
            Control<TDateExt>(range + "BeginDateExt")->SetDate(Date());
            Control<TDateExt>(range + "EndDateExt")->SetDate(Date() - 1);
        };
    };
    // From the last check to the first, so that each new fault is the one reported.
    const std::pair<std::function<void()>, QString> cases[] = {
        {reversed("Stop"), "Період дат для дати закінчення дії вказано некоректно"},
        {reversed("Start"), "Період дат для дати початку дії вказано некоректно"},
        {price("PriceEndEdit"), "Вказано від'ємну суму \"по\""},
        {price("PriceBeginEdit"), "Вказано від'ємну суму \"від\""},
        {executor(1), "Ви не маєте права переглядати договори за вибраним виконавцем"},
        {executor(99), "Вибраний виконавець відсутній в базі"},
        {executor(DB_NULL_INT), "Не вибрано виконавця"},
    };
    // The faults are not undone and pile up. By the last case all seven are present, and the
    // executor's is reported because it is checked first.
    for (const auto& [spoil, message] : cases) {
        spoil();
        Dialogs.ExpectMessage(message);
        Click(Control("ExecuteBtn"));
        // Nothing was loaded before, so rows here would mean that a refused filter ran all the
        // same.
        EXPECT_FALSE(Frame().HasRows());
    }
}

TEST_F(ContractList, EachOperatorKeepsTheirOwnFilterAndColumns)
{
    Choose(Control<QComboBox>("StateCombo"), "Проект+Діючий");
    Click(Control("ExecutorBranchChk"));
    Type(Control("TextEdit"), "Львів");
    // Puts the second column first, to be found again after the restart.
    Frame().DBGrid->GetColumns()->Move(1, 0);

    Program.LogIn("drohobych");
    // The other operator gets a filter of their own, without the state, branches and text chosen
    // before.
    EXPECT_EQ(Run(), "7");
    EXPECT_EQ(Control<QLineEdit>("TextEdit")->text(), "");
    EXPECT_TRUE(VisibleFields(*Frame().DBGrid->GetColumns()).startsWith("dc_number,dc_date,"));

    // A new start and not just a login, so the filter and columns must come from what was saved.
    Program.Start("admin");
    EXPECT_EQ(Run(), "6,7");
    EXPECT_TRUE(VisibleFields(*Frame().DBGrid->GetColumns()).startsWith("dc_date,dc_number,"));
}

TEST_F(ContractList, AColourThatTheOperatorHasNotSetStaysAsItWas)
{
    // The built-in colour, before any setting is read.
    EXPECT_EQ(g_DocListColors.LeftDays.FontColor, clRed);
    // Settings of the first operator; the second one, logged in below, sets only the style of
    // completed contracts.
    g_MemOptions->WriteInteger("ColorOptions", "LeftDays", "FontColor", clYellow);
    g_MemOptions->WriteInteger("ColorOptions", "LeftDays", "Days", 7);
    g_MemOptions->WriteInteger("ColorOptions", "Completed", "FontStyle", drsBold);
    Frame().Setup();

    Program.LogIn("drohobych");
    g_MemOptions->WriteInteger("ColorOptions", "Completed", "FontStyle", drsItalic);
    Frame().Setup();
    // Setup() replaces only what the current operator has stored. Yellow and the 7 days therefore
    // remain from before, italic replaces bold, and the project's colour, which nobody set, is
    // still the built-in one.
    EXPECT_EQ(g_DocListColors.LeftDays.FontColor, clYellow);
    EXPECT_EQ(g_DocListColors.Days, 7);
    EXPECT_EQ(g_DocListColors.Completed.FontStyle, drsItalic);
    EXPECT_EQ(g_DocListColors.Project.FontColor, clGreen);
}

TEST_F(ContractList, TheAdministratorsColumnsComeOnceAndGoAgain)
{
    // Kept to compare with at the end, when the administrator's settings are deleted again.
    const QString builtIn = VisibleFields(*Frame().DBGrid->GetColumns());
    // The first setting adds an expression to the query; the second lists columns by field, width,
    // visibility and an optional title.
    Sql("insert into sys_defines (sdf_name, sdf_type, sdf_blob) values ('DOC_QUERY_SELECT', 3, 'dc_id*2 twice'), "
        "('DOC_QUERY_GRID', 3, '{ { dc_number, 55, true }, { twice, 40, true, \"Двічі\" } }')");
    Frame().Setup();
    // Reconnecting sets the columns up once more, and "twice" must still appear a single time.
    Program.MainForm().GetSession().Reconnect();
    EXPECT_EQ(Run("twice"), "4,2,6,8");
    // dc_number is already in the grid, so it only gets the width 55 and keeps its title; "twice"
    // is new and is placed right after it.
    EXPECT_EQ(VisibleFields(*Frame().DBGrid->GetColumns()), QString(builtIn).replace("dc_number", "dc_number,twice"));
    EXPECT_EQ(Frame().DBGrid->ColumnByFieldName("twice")->GetTitle()->GetCaption(), "Двічі");
    EXPECT_EQ(Frame().DBGrid->GetColumn(0)->GetTitle()->GetCaption(), "№ договору");
    EXPECT_EQ(Frame().DBGrid->GetColumn(0)->GetWidth(), 55);

    Sql("delete from sys_defines where sdf_name like 'DOC_QUERY%'");
    Frame().Setup();
    EXPECT_EQ(VisibleFields(*Frame().DBGrid->GetColumns()), builtIn);
}

TEST_F(ContractList, FindByCodeReachesAnyContractThatTheOperatorMaySee)
{
    Sql("update documents set dc_of_id_curr=3 where dc_id=1");
    // A price and a text that no contract meets: the search has to get past the operator's filter.
    Type(Control("PriceBeginEdit"), "99999");
    Type(Control("TextEdit"), "немає такого");
    // Blanks around the code are ignored, and code 11 leads to contract 1, not to a row of its
    // own.
    for (const auto& [code, contract] : {std::pair{"1", 1}, {"2", 2}, {" 5 ", 5}, {"11", 1}}) {
        Dialogs.ExpectInput(code);
        Program.Run("ActDocFindByCode");
        EXPECT_EQ(Module().GetCurrentDocumentId(), contract) << code;
    }

    Program.LogIn("operator");
    for (const auto& [code, message] :
         {std::pair{"x", "цілим числом"}, {"999", "Документ відсутній в базі"}, {"3", "не маєте права"}}) {
        Dialogs.ExpectInput(code);
        Dialogs.ExpectMessage(message);
        Program.Run("ActDocFindByCode");
        // A refused search must leave the filter as it was, here the operator's own branch as
        // executor.
        EXPECT_EQ(Control<QLineEdit>("ExecutorEdit")->text(), "Львівська філія");
    }
}

TEST_F(ContractList, TheFilterStaysReadableInANarrowWindow)
{
    const auto* executor = Control<TEditStatic>("ExecutorEdit");
    const int frame = executor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, executor);
    for (const int width : {760, 1366}) {
        Program.MainForm().resize(width, 700);
        // Lets the layout settle after the resize; the widths measured below would otherwise be
        // those of the old size.
        QCoreApplication::processEvents();
        // The edit's own margin is two pixels on each side.
        EXPECT_LE(executor->fontMetrics().horizontalAdvance(executor->text()) + 2 * (frame + 2), executor->width())
            << width;
        const QWidget* controls = Control("ParamControls");
        QList<const QWidget*> shown;
        for (const QLabel* label : controls->findChildren<QLabel*>())
            shown += label;
        for (const char* name : {"ExecutorBtn", "ExecutorBranchChk", "WorkKindCombo", "StateCombo", "TextEdit",
                                 "PriceEndEdit", "StartEndDateExt", "StopEndDateExt"})
            shown += Control(name);
        for (const QWidget* control : shown) {
            // Positions are taken relative to the panel, since the controls may sit in nested
            // containers.
            const QRect place(control->mapTo(controls, QPoint()), control->size());
            // A control with a fixed limit below its hint cannot grow to it: with a hint of 90 and
            // a maximum of 60, 60 is enough.
            const int least = std::min(control->minimumSizeHint().width(), control->maximumWidth());
            // right() is the last pixel inside, so a control from 700 with width 60 ends at 759
            // and still fits a panel of 760.
            EXPECT_TRUE(control->width() >= least && place.right() < controls->width())
                << width << ' ' << control->objectName().toStdString() << ' ' << control->width();
        }
    }
}

TEST_F(ContractList, AContractFoundByCodeStaysFoundWhenAnAgreementMovesItsEnd)
{
    Sql("update documents set dc_of_bank_name='Банк', dc_of_bank_code='123456'");
    Program.LogIn("admin");
    // Adds an agreement that moves contract 1's end to the given date, and makes sure the new date
    // is stored before the list is looked at.
    const auto amend = [this](const QString& number, const QString& end) {
        Dialogs.Expect<TInfoDocumentForm>([&](TInfoDocumentForm& card) {
            Enter(card, "DocNumberEdit", number);
            Click(Find(&card, "DocTermChk"));
            Enter(card, "DocTermDatePicker", end);
            Dialogs.ExpectChoice("Директор");
            ClickButton(card, "OrderSelBtn");
            Dialogs.ExpectMessage("Перевірте правильність", IDYES);
            ClickButton(card, "BtnOk");
        });
        Program.Run("ActDocNewAddition");
        EXPECT_EQ(SqlText("select dc_date_finish_curr from documents where dc_id=1"), end);
    };
    Dialogs.ExpectInput("1");
    Program.Run("ActDocFindByCode");

    amend("3", "01.09.2020");
    EXPECT_EQ(Shown(), "1");
    EXPECT_EQ(Module().GetCurrentDocumentId(), 1);
    // The filter is still the one the search set up, so its end date follows the contract to 1
    // September and the row stays.
    EXPECT_EQ(Control<TDateExt>("StopEndDateExt")->GetDate(), EncodeDate(2020, 9, 1));

    // A filter that the operator has made their own stays, even a change that marks nothing as changed.
    Type(Control("PriceEndEdit"), "5000");
    amend("4", "01.10.2020");
    // The contract now ends in October, while the operator's filter stops at 1 September, so the
    // list is empty and the filter is left alone.
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Control<TDateExt>("StopEndDateExt")->GetDate(), EncodeDate(2020, 9, 1));
    EXPECT_EQ(Control<QLineEdit>("PriceEndEdit")->text(), "5000");
}
