/*
 * Runs commands of the main window in a whole program and checks what they leave in the database,
 * in the current tab or in a dialog. Each test starts its own CRunningProgram, logs in as the user
 * whose rights or settings matter, and registers the expected dialog before the command that opens
 * it.
 */
#include "ReferenceFixture.h"

#include "app/shell/modules/DocumentsModule.h"
#include "platform/ui/Action.h"
#include "support/shell/RunningProgram.h"

#include <QCheckBox>

namespace {

TEST(ReferenceCommands, TheOwnOrganisationIsEditedWithTheRightToEdit)
{
    CRunningProgram program(TTestData::Firm, "viewer");
    // For the viewer the command reports false, and no dialog is expected to open.
    EXPECT_FALSE(program.Action("ActEditOwnFirm")->Execute());

    program.LogIn("operator");
    program.Dialogs.Expect("InfoOwnedFirmForm", [](QDialog& card) {
        EXPECT_TRUE(Find<QLineEdit>(&card, "NameEdit")->isReadOnly());
        Enter(card, "PhoneEdit", "103");
        ClickButton(card, "BtnOk");
    });
    program.Run("ActEditOwnFirm");
    // The result "2" shows that the phone was saved for the operator's firm and for no other.
    EXPECT_EQ(SqlList("select of_id from owned_firms where of_phone='103'"), "2");
}

TEST(ReferenceCommands, AnOperatorsWeekIsShownInTheLog)
{
    CRunningProgram program;
    // The rows sit on both sides of the limit. Row 1002 is at midnight seven days ago, so the
    // period has to start at the beginning of that day; counting back from the current time would
    // lose it. Row 1001, a day older, must be left out.
    Sql("insert into action_log (al_id, al_time, al_u_id, al_of_id, al_action) values "
        "(1001, curdate() - interval 8 day, 2, 2, 1), (1002, curdate() - interval 7 day, 2, 2, 1), (1003, now(), 2, 2, "
        "1)");
    program.MainForm().ActivateTab(MainTab::Operators);
    program.Run("ActExecute");
    ASSERT_TRUE(program.MainForm().GetCurrentFrame()->LocateByFilter("u_id=2"));
    KeepPicture(&program.MainForm(), "operators-tab");
    program.Run("ActOperatorActions");
    EXPECT_EQ(program.MainForm().GetCurrentTab(), MainTab::ActionLog);
    EXPECT_EQ(Listed(*program.MainForm().GetCurrentFrame(), "al_id"), "1002,1003");
    KeepPicture(&program.MainForm(), "action-log-tab");

    program.Start("admin");
    EXPECT_EQ(TextOf(*Find(&program.MainForm(), "FrameActionLog"), "UserEdit"), "Гнатюк Ігор Васильович");
}

TEST(ReferenceCommands, AContractsHistoryIsShownInTheLog)
{
    CRunningProgram program(TTestData::Demo);
    program.Run("ActExecute");
    // Read before the next command, which makes the log the current frame in place of the
    // documents.
    const int dc_id = program.MainForm().FindModule<CDocumentsModule>()->GetCurrentDocumentId();
    program.Run("ActDocumentActions");
    // Without this check two empty lists would pass as equal.
    ASSERT_TRUE(program.MainForm().GetCurrentFrame()->HasRows());
    EXPECT_EQ(Listed(*program.MainForm().GetCurrentFrame(), "al_id"),
              SqlList(QString("select al_id from action_log where al_dc_id=%1 order by al_time, al_id").arg(dc_id)));
}

TEST(ReferenceCommands, TheChoosersSwitchBelongsToTheOperator)
{
    CRunningProgram program;
    // The check box belongs to the shared form and is read again after each login, so the form has
    // to outlive a change of user.
    auto* showDeleted = Find<QCheckBox>(SelectOwnedFirmForm, "ShowDeletedChk");
    program.Dialogs.Expect("SelectOwnedFirmForm", [&](QDialog& chooser) {
        Click(showDeleted);
        ClickButton(chooser, "CancelBtn");
    });
    SelectOwnedFirmForm->SelectOwnedFirm(1, 1);
    program.LogIn("operator");
    // Cancelling the chooser did not undo the switch, but it was kept for the user logged in at
    // the time: the operator sees it off, and it is on again for admin.
    EXPECT_FALSE(showDeleted->isChecked());
    program.LogIn("admin");
    EXPECT_TRUE(showDeleted->isChecked());
}

} // namespace
