/*
 * Exercises the operator's session in the running program: login, logout by hand or through
 * inactivity, and recovery from a lost database link. A test usually kills the connection and then
 * makes a harmless database call, whose failure opens the form that offers to reconnect. The
 * answers to that form are queued beforehand, in the order in which the forms will appear. Results
 * are read from the session's state, the action log and the widgets on screen. Several tests run
 * inside the handler of an open modal card, since a session may end or be restored beneath one.
 */
#include "Common/options/Options.h"
#include "CustomForms/InfoCustomFrm.h"
#include "app/data/Sql.h"
#include "app/shell/session/InactivityTimer.h"
#include "app/shell/session/MainSession.h"
#include "support/database/TestServer.h"
#include "support/shell/RunningProgram.h"

#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace {

using namespace std::chrono_literals;

class Session : public testing::Test {
protected:
    bool IsActive() const { return Program.MainForm().GetSession().IsActive(); }
    // Any call that needs the link would do: on a dead one it brings up the reconnect form, and it
    // returns once that has been dealt with.
    static void UseDatabase() { RunGuarded(DBGetServerTime); }
    // Lists the logged action codes, oldest first. As the tests use them, 1 is a login, 2 a logout
    // and 3 a restored link, so "1 3" means one login and one reconnect.
    static QString Actions() { return SqlRows("select al_action from action_log order by al_id").join(' '); }

    // Built anew for each test and already logged in as admin, which is why the expected logs
    // start with 1.
    CRunningProgram Program;
};

TEST_F(Session, EachOperatorFindsTheWindowAsTheyLeftIt)
{
    const QRect place(10, 40, 770, 500);
    Program.MainForm().setGeometry(place);
    g_MemOptions->WriteString("Filter", "Text", "лише адміністратора");
    Program.MainForm().close();
    EXPECT_EQ(Actions(), "1 2");

    Program.Start("operator");
    // Another operator must not inherit admin's window place.
    EXPECT_NE(Program.MainForm().geometry(), place);
    Program.LogIn("admin");
    EXPECT_EQ(Program.MainForm().geometry(), place);
    EXPECT_EQ(g_MemOptions->ReadString("Filter", "Text", QString()), "лише адміністратора");
    Program.Run("ActDisconnect");
    // Logging out also empties the options in memory, so nothing of admin's remains for whoever
    // comes next.
    EXPECT_FALSE(g_MemOptions->SectionExists("Filter"));
}

TEST_F(Session, AnIdleOperatorIsLoggedOutBeneathAnOpenCard)
{
    // With 0 the inactivity timer still runs, whereas -1, used further down, leaves it stopped.
    Program.Data.SetPathsIniValue("Connection", "ActivityTimeout", "0");
    Program.LogIn("operator");
    g_MemOptions->WriteString("Filter", "Text", "kept");
    TInfoCustomForm card(&Program.MainForm());
    Program.Dialogs.Expect<TInfoCustomForm>([&](TInfoCustomForm&) {
        // On a QTimer a new interval restarts a running timer but does not start a stopped one, so
        // the logout that follows also shows that the login had started it.
        Find<QTimer>(&Program.MainForm(), "InactivityTimer")->setInterval(1);
        EXPECT_TRUE(WaitUntil([&] { return !IsActive(); }));
        EXPECT_TRUE(card.isVisible());
        card.BtnOk->click();
    });
    EXPECT_EQ(card.ShowModal(), mrOk);
    EXPECT_FALSE(DBDM->MainDatabase.GetConnected());
    EXPECT_EQ(SqlText("select al_action, al_log from action_log order by al_id desc limit 1"),
              "2|Автоматичне відключеня. Програма: Morvek");

    Program.Data.SetPathsIniValue("Connection", "ActivityTimeout", "-1");
    Program.LogIn("operator");
    // The automatic logout stored the options just as a manual one does.
    EXPECT_EQ(g_MemOptions->ReadString("Filter", "Text", QString()), "kept");
    EXPECT_FALSE(Find<QTimer>(&Program.MainForm(), "InactivityTimer")->isActive());
}

TEST_F(Session, OverACardLeftOpenOnlyItsOperatorCanLogInAgain)
{
    TInfoCustomForm card(&Program.MainForm());
    Program.Dialogs.Expect<TInfoCustomForm>([&](TInfoCustomForm&) {
        // The session ends while the card is still open and holds its operator's work.
        Program.MainForm().GetSession().LogOut(TLogoutCause::Inactivity);
        Program.Dialogs.Expect("LoginForm", [&](QDialog& form) {
            // Name and connection are locked, so the login can lead back just to the same operator
            // in the same database.
            EXPECT_FALSE(Find(&form, "NameCombo")->isEnabled() || Find(&form, "ConnectionCombo")->isEnabled());
            Program.Dialogs.ExpectMessage("Невірне ім'я користувача або пароль");
            // These credentials are valid elsewhere, but over admin's card they are refused like a
            // wrong password.
            SubmitLogin(form, "operator", "operator");
            EXPECT_FALSE(DBIsLoggedIn());
            SubmitLogin(form, "admin", "admin");
        });
        Program.MainForm().GetSession().LogIn();
        EXPECT_EQ(CurrentUser.u_login, "admin");
        card.BtnOk->click();
    });
    EXPECT_EQ(card.ShowModal(), mrOk);

    // With the card closed the restriction is gone, and another operator may log in.
    Program.LogIn("operator");
    EXPECT_EQ(CurrentUser.u_login, "operator");
}

TEST_F(Session, OptionsAreNotTakenForSavedAfterALogoutBeneathTheirDialog)
{
    // The name yields both the form and the action: "ProgramOptions" gives ProgramOptionsForm and
    // ActProgramOptions.
    for (const QString name : {"ProgramOptions", "ConnectionOptions"}) {
        // The round before ended logged out, so each one needs its own login.
        Program.LogIn("admin");
        Program.Dialogs.Expect(name + "Form", [&](QDialog& form) {
            Program.MainForm().GetSession().LogOut(TLogoutCause::Inactivity);
            Program.Dialogs.ExpectMessage("не можна зберегти");
            ClickButton(form, "BtnOk");
            // The refused OK leaves the dialog open with the entries in it, so it takes Cancel to
            // close it.
            ClickButton(form, "BtnCancel");
        });
        Program.Run("Act" + name);
    }
}

TEST(InactivityTimer, CountsFromTheLastInput)
{
    QLineEdit edit;
    Activate(&edit);
    QElapsedTimer sinceInput;
    // Stands for "not fired yet", as elapsed() does not go below zero here.
    qint64 idleAfter = -1;
    TInactivityTimer timer(nullptr, [&] { idleAfter = sinceInput.elapsed(); });
    timer.Watch(300ms);
    // Sleeping blocks the event loop, so the timer cannot fire in the meantime.
    QThread::msleep(200);
    sinceInput.start();
    Type(&edit, "a");
    // The timer now fires almost at once, but must still wait out 300 ms from the key press.
    // Counting from Watch, 200 ms earlier, would end the wait after about 100 ms and fail the
    // check.
    timer.setInterval(1);
    ASSERT_TRUE(WaitUntil([&] { return idleAfter >= 0; }));
    EXPECT_GE(idleAfter, 300);
}

TEST_F(Session, ALinkKilledInATransactionWritesNothingAndCanBeRestored)
{
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    RunGuarded([&] {
        CTransactionScope transaction(*DBDM);
        DBExecute("update banks set bnk_name='half written'");
        // Cut between the update and the commit: the server rolls the open transaction back, and
        // the commit must not pass for a success on a new link.
        Program.Data.KillConnection();
        transaction.Commit();
    });
    EXPECT_EQ(SqlInt("select count(*) from banks where bnk_name='half written'"), 0);
    EXPECT_TRUE(DBIsLoggedIn() && !DBDM->TransIsActive());
    // This variable belongs to the connection, so a restored link has the expected value just if
    // the program sets it again.
    EXPECT_EQ(DBSelect("select @@group_concat_max_len")->GetField(0)->GetAsInteger(), 2048);
    EXPECT_EQ(Actions(), "1 3");
}

TEST_F(Session, ReconnectingIsOfferedForAsLongAsTheOperatorAgrees)
{
    Program.Data.KillConnection();
    // The attempts fail on this port, and each failure opens the form again: two clicks on
    // reconnect need a third form to close.
    DBDM->MainDatabase.Params.Port = FreePort();
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnClose");
    UseDatabase();
    // Closing the form gives up this call, not the session, so a later call can offer to reconnect
    // again.
    EXPECT_TRUE(IsActive() && DBIsLoggedIn());

    DBDM->MainDatabase.Params.Port = CTestServer::Instance().GetPort();
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    UseDatabase();
    // The failed attempts leave no entry; the successful one adds a single 3.
    EXPECT_EQ(Actions(), "1 3");
}

/// The notice that shows over a window and goes by itself; null when none is shown.
QWidget* ShownNotice()
{
    // The notice is a window of its own even though it has a parent, so it is found among the
    // top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "PassingNotice" && window->isVisible())
            return window;
    }
    return nullptr;
}

TEST_F(Session, ARestoredLinkIsToldOverTheWindowInFrontWithoutAskingForAClick)
{
    TInfoCustomForm card(&Program.MainForm());
    Program.Dialogs.Expect<TInfoCustomForm>([&](TInfoCustomForm&) {
        Program.Data.KillConnection();
        DBDM->MainDatabase.Params.Port = FreePort();
        Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
        Program.Dialogs.Expect("DBMessageForm", [&](QDialog& form) {
            // A failed attempt must not announce a restored link.
            EXPECT_FALSE(ShownNotice());
            DBDM->MainDatabase.Params.Port = CTestServer::Instance().GetPort();
            ClickButton(form, "BtnReconnect");
        });
        UseDatabase();
        QWidget* notice = ShownNotice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->property("text").toString(), "З'єднання з сервером бази даних відновлено.");
        // The notice belongs to the card in front rather than the main window, and the card stays
        // the active modal window, so work in it can go on.
        EXPECT_EQ(notice->parentWidget(), &card);
        EXPECT_EQ(QApplication::activeModalWidget(), &card);
        EXPECT_TRUE(card.geometry().contains(notice->geometry().center()));
        EXPECT_TRUE(WaitUntil([] { return !ShownNotice(); }));
        card.BtnOk->click();
    });
    EXPECT_EQ(card.ShowModal(), mrOk);
    EXPECT_EQ(Actions(), "1 3");
}

TEST_F(Session, AfterALostLinkTheOperatorMayDisconnectAndLogInAgain)
{
    Program.Data.KillConnection();
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnDisconnect");
    UseDatabase();
    Idle();
    EXPECT_FALSE(IsActive());

    // Without a session the form offers to connect, which leads on to the login form. Both answers
    // must be queued before the database is used.
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnConnect");
    Program.Dialogs.Expect("LoginForm", [](QDialog& form) { SubmitLogin(form, "admin", "admin"); });
    UseDatabase();
    Program.Dialogs.WaitForAll();
    EXPECT_TRUE(IsActive());
}

TEST_F(Session, AnOperatorDeletedMeanwhileIsNotReconnected)
{
    // Changed behind the running program's back, so the deletion comes to light when the reconnect
    // looks the operator up again.
    Sql("update users set u_deleted=true where u_login='admin'");
    Program.Data.KillConnection();
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    Program.Dialogs.ExpectMessage("видалено");
    UseDatabase();
    EXPECT_FALSE(IsActive());
}

TEST_F(Session, AFailedStatementOffersNoReconnecting)
{
    Program.Dialogs.Expect("DBMessageForm", [](QDialog& form) {
        // A single button means that there is nothing to choose: the link is fine, and just the
        // statement failed.
        EXPECT_EQ(form.findChildren<QPushButton*>().size(), 1);
        EXPECT_TRUE(Find(&form, "DetailsMemo")->property("plainText").toString().contains("no_such_table"));
        Press(&form, Qt::Key_Return);
    });
    RunGuarded([] { DBSelect("select * from no_such_table"); });
    EXPECT_TRUE(IsActive());
}

/// Whether each label of the window is shown, and where; the notices that come and go left out.
QStringList LabelsOf(const QWidget& window)
{
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->objectName() != "PassingNotice") {
            // Mapped to window coordinates, so a label inside a panel also shows up as moved when
            // the panel shifts.
            const QRect place(label->mapTo(&window, QPoint()), label->size());
            labels << QString("%1 '%2' %3 at %4,%5")
                          .arg(label->objectName(), label->text(), label->isHidden() ? "hidden" : "shown")
                          .arg(place.x())
                          .arg(place.y());
        }
    }
    return labels;
}

TEST(ReconnectedCard, KeepsEveryLabelInItsPlace)
{
    CRunningProgram program(TTestData::Demo, "operator");
    program.Run("ActExecute");
    program.Dialogs.Expect("TInfoDocumentForm", [&](QDialog& card) {
        // Lets pending layout work finish first, or the positions noted here could differ from the
        // later ones without any reconnect.
        Idle();
        const QStringList before = LabelsOf(card);
        ASSERT_FALSE(Find(&card, "UsrLabel")->isHidden());
        const int operatorAt = Find(&card, "UsrEdit")->x();
        // Twice: the second notice takes the place of the first.
        for (int round = 0; round < 2; ++round) {
            program.Data.KillConnection();
            program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
            RunGuarded(DBGetServerTime);
            Idle();
        }
        EXPECT_EQ(LabelsOf(card), before);
        EXPECT_EQ(Find(&card, "UsrEdit")->x(), operatorAt);
        int notices = 0;
        // A replaced notice may still exist as a hidden child, so just the visible ones are
        // counted.
        for (const QLabel* label : card.findChildren<QLabel*>("PassingNotice"))
            notices += label->isVisible() ? 1 : 0;
        EXPECT_EQ(notices, 1);
        ClickButton(card, "BtnCancel");
    });
    program.Run("ActDocView");
    program.Dialogs.WaitForAll();
}

} // namespace
