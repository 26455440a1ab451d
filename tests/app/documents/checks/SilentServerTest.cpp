/*
 * Cuts the program off from its database in the middle of a call and checks what the operator sees
 * and what gets stored. A proxy on the link falls silent at a chosen command, and a watch with its
 * own timer notes whether the program still ticks and paints, when the note appears and what it
 * says, and then gives up or lets the server speak. Dialogs are queued before the call that raises
 * them, because that call returns only when the wait is over. The server has to speak again before
 * a test counts rows or starts another pass. The last test replaces the proxy with a peer that
 * holds a row lock.
 */
#include "CardSaving.h"
#include "CustomForms/FramCustomQry.h"
#include "app/data/Login.h"
#include "app/data/Sql.h"
#include "app/documents/saving/DocumentDeletion.h"
#include "app/reference/parties/MorvekSelectCustomerFrm.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/ServerWaitFlag.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Counted from the watch's first tick inside the wait, not from the moment the command was sent;
// the lower limit stands in ExpectToldInTime().
constexpr double NoteAtMostSeconds = 3;

// Looks the note up afresh on every call, so no pointer to a closed window is kept. A note that
// exists but is hidden counts as gone and gives null.
QWidget* ShownNote()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "ServerWaitNote" && window->isVisible())
            return window;
    return nullptr;
}

/// Plays the operator while the program waits for the server: counts the ticks of a timer and the paintings of the
/// window, and acts once the note shows.
class CWaitWatch : public QObject {
public:
    // The window is held by reference and must outlive the watch, which is why tests declare the
    // watch after the form it looks at.
    CWaitWatch(QWidget& window, std::function<void(QWidget& note)> act) : FWindow(window), FAct(std::move(act))
    {
        window.installEventFilter(this);
        connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
        // The timer fires only if the program handles events while it waits for the server, so the
        // ticks themselves prove that it does not hang.
        FTimer.start(50);
    }

    /// Runs at the first tick of the wait, long before the note shows.
    std::function<void()> AtFirstTick;
    // Ticks and paintings outside a wait are not counted, so ordinary drawing of the window cannot
    // make a frozen wait pass.
    int Ticks = 0;
    int Paints = 0;
    // Negative until the note is seen. It also serves as the mark that FAct has not run yet, and a
    // note that never came fails the lower limit of the checks.
    double NoteAfterSeconds = -1;
    QString NoteText;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && IsWaitingForServer())
            ++Paints;
        // The event is only counted; false passes it on, so the window still paints itself.
        return false;
    }

private:
    // The first tick inside a wait starts the clock and runs AtFirstTick. The clock is not reset
    // afterwards, so a watch measures from its first wait, and a test that needs a new measurement
    // makes a new watch.
    void Tick()
    {
        if (!IsWaitingForServer())
            return;
        if (!FWaiting.isValid()) {
            FWaiting.start();
            if (AtFirstTick)
                AtFirstTick();
        }
        ++Ticks;
        // Asks for a painting at every tick; it is carried out only if the event loop gets round
        // to it, and eventFilter() then counts it.
        FWindow.update();
        // With a tick every 50 ms, a note first seen 40 ticks after the clock started gives about
        // 2.0 seconds.
        if (QWidget* note = ShownNote(); note && NoteAfterSeconds < 0) {
            // The time is set and the text read before FAct runs: the act may take the note away,
            // and a tick arriving while it is still running must not act a second time.
            NoteAfterSeconds = FWaiting.elapsed() / 1000.0;
            NoteText = Find<QLabel>(note, "LabelReason")->text();
            FAct(*note);
        }
    }

    QWidget& FWindow;
    std::function<void(QWidget&)> FAct;
    QTimer FTimer;
    QElapsedTimer FWaiting;
};

/// How the server falls silent, and what the operator does then.
struct CSilence {
    const char* Name;
    // True stops the server itself, false holds the link. The difference matters for a command
    // given up: only a stopped server can still carry it out later.
    bool Freeze;
    // True ends the call as a lost link; false lets it go on to its usual result.
    bool GiveUp;
};

// The tests work out the expected dialogs and results from the two flags; the name goes only into
// the failure trace.
const CSilence Silences[] = {{"server stopped, given up", true, true},
                             {"server stopped, then going on", true, false},
                             {"link held, given up", false, true},
                             {"link held, then speaking", false, false}};

class SilentServerOnScreen : public CardSaving {
protected:
    SilentServerOnScreen()
    {
        Sql("delete from work_kinds where wk_id>1");
        // The port has to be in the settings before the login, otherwise the session would not run
        // through the proxy and no silence would reach it.
        Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(Proxy.GetPort()));
        Program.LogIn("admin");
    }
    // A failed ASSERT can leave a test while the server is still silent. This body runs before the
    // base class is torn down, so whatever that does finds a server that answers.
    ~SilentServerOnScreen() override { Proxy.Speak(); }

    /// Acts as the silence asks: gives up, or lets the server answer; the note is gone in either case.
    std::function<void(QWidget&)> Answer(const CSilence& silence)
    {
        // The silence is copied into the callback, which therefore does not depend on the caller's
        // loop variable when the note finally shows.
        return [this, silence](QWidget& note) {
            if (silence.GiveUp)
                ClickButton(note, "BtnDisconnect");
            else
                Proxy.Speak();
        };
    }

    /// The watch's findings: the program went on and told the wait in time, and the note went.
    void ExpectToldInTime(const CWaitWatch& watch)
    {
        // At least 1.5 seconds at 50 ms a tick make about 30 ticks, so more than 5 is a lenient
        // floor that a slow machine still reaches and a hanging window does not.
        EXPECT_GT(watch.Ticks, 5);
        EXPECT_GT(watch.Paints, 0);
        EXPECT_GE(watch.NoteAfterSeconds, 1.5);
        EXPECT_LE(watch.NoteAfterSeconds, NoteAtMostSeconds);
        EXPECT_EQ(watch.NoteText, "Програма чекає на відповідь сервера бази даних.");
        EXPECT_EQ(ShownNote(), nullptr);
    }

    /// Reconnects after a link given up, as the operator would on the lost-link offer.
    void ReconnectNow()
    {
        Proxy.Speak();
        Dialogs.ExpectAndClick("TDBMessageForm", "BtnReconnect");
    }

    /// Saves once more, with the link back, a card that a lost link left open; `reconnectFirst`: the save is refused
    /// until the operator reconnects.
    void SaveAgain(TInfoDocumentForm& card, bool reconnectFirst)
    {
        // The first press of the button is spent on the lost link: it brings the offer to
        // reconnect and stores nothing. The second press below is the one that saves.
        if (reconnectFirst) {
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnReconnect");
            ClickButton(card, "BtnOk");
        }
        Dialogs.ExpectMessage("Продовжувати?", IDYES);
        Dialogs.ExpectMessage("Новий договір зареєстровано за номером");
        ClickButton(card, "BtnOk");
    }

    // Fills a card that can be saved as it stands. at() checks its index, so the card must already
    // hold both customers when they are replaced.
    void FillCard(TInfoDocumentForm& card)
    {
        Click(Find(&card, "ThreeSidesChk"));
        card.dbDocument = NewContract().dbDocument;
        card.dbCustomers.at(0) = LegalPerson("Замовник");
        card.dbCustomers.at(1) = LegalPerson("Платник", DB_CUST_SIDE_THIRD);
        // Typed into the control and not set in the record, since the tests check that typing
        // survives a lost link, both on the card and in dc_comment.
        Type(Find(&card, "CommentMemo"), "набране");
    }

    // Brings the count of documents back to zero between passes, so that a count of 1 after a save
    // means that this save stored one contract and no second copy.
    static void ForgetContracts()
    {
        for (const QString table : {"edoc_ext_params", "edocs", "document_ext_params", "customers", "action_log",
                                    "documents", "document_number_generators"})
            Sql("delete from " + table);
    }

    // As a member it is built before the constructor's body, which asks it for its port.
    CCuttingProxy Proxy{CTestServer::Instance().GetPort()};
};

} // namespace

TEST_F(SilentServerOnScreen, ASaveWaitsUnderTheNoteAndIsGivenUpOrFinished)
{
    // The text of the command at which the proxy falls silent. Two moments with four silences make
    // eight passes.
    const std::pair<const char*, QByteArray> moments[] = {{"before its commit", "update sys_defines"},
                                                          {"at its commit", "commit"}};
    for (const auto& [moment, command] : moments) {
        for (const CSilence& silence : Silences) {
            SCOPED_TRACE(std::string(moment) + ", " + silence.Name);
            const bool atCommit = command == "commit";
            const int result = WithCard(DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
                FillCard(card);
                // Keys typed into the card during the wait, before the note and while it is up, reach nothing.
                QWidget* const memo = Find(&card, "CommentMemo");
                CWaitWatch watch(card, [&](QWidget& note) {
                    // The keys go straight to the memo, past the note, and must still not arrive;
                    // Escape on the note must not count as giving up. Both are tried before the
                    // answer, while the wait is still on.
                    QTest::keyClicks(memo, "late");
                    QTest::keyClick(&note, Qt::Key_Escape);
                    EXPECT_TRUE(note.isVisible());
                    Answer(silence)(note);
                });
                watch.AtFirstTick = [&] { QTest::keyClicks(memo, "early"); };
                // The silence is set only when the operator confirms, so whatever the card asks
                // the server before that is still answered and only the save itself meets it.
                Dialogs.Expect("MessageBox", [&](QDialog& question) {
                    Proxy.SilenceAt(command, silence.Freeze);
                    ClickButton(question, "BtnYes");
                });
                if (!silence.GiveUp) {
                    Dialogs.ExpectMessage("Новий договір зареєстровано за номером");
                } else if (!atCommit) {
                    // Before the commit nothing can have been stored, so the lost link is simply
                    // reported. Closing the message leaves the link down and the card open.
                    Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
                } else {
                    // A commit given up is kept as of unknown outcome, and settled once the server can be asked: a
                    // stopped server carried it out when it went on, a held one never had it.
                    Dialogs.Expect("TDBMessageForm", [&](QDialog& form) {
                        EXPECT_TRUE(TextOf(form, "MessageLabel").contains("невідомо, чи його збережено"));
                        // The server must answer again before the reconnect button is pressed,
                        // because reconnecting is what asks whether the contract was stored.
                        Proxy.Speak();
                        if (silence.Freeze) {
                            Dialogs.ExpectMessage("Попередня спроба запису виявилася успішною");
                            Dialogs.ExpectMessage("Новий договір зареєстровано за номером");
                        } else {
                            Dialogs.ExpectMessage("Попередня спроба запису не вдалася");
                        }
                        ClickButton(form, "BtnReconnect");
                    });
                }
                ClickButton(card, "BtnOk");
                ExpectToldInTime(watch);
                // Five of the eight passes have saved the contract by now and are done: the four
                // that were answered, and the commit given up on a stopped server. The three left
                // stored nothing and save again below.
                if (!silence.GiveUp || (atCommit && silence.Freeze))
                    return;
                // The card keeps what was typed before the wait, nothing was stored, and saving again once the link
                // is back stores the contract once.
                EXPECT_TRUE(card.isVisible());
                EXPECT_EQ(TextOf(card, "CommentMemo"), "набране");
                // A pass given up before the commit is still silent here, and the count on the
                // next line needs an answer.
                Proxy.Speak();
                EXPECT_EQ(SqlInt("select count(*) from documents"), 0);
                // At the commit the operator has already reconnected from the message. Before it
                // the message was only closed, so the next save is refused first.
                SaveAgain(card, !atCommit);
            });
            EXPECT_EQ(result, dcrSaved);
            // One row shows that no retry stored the contract twice; the comment shows that
            // neither "early" nor "late" got into it.
            EXPECT_EQ(SqlText("select count(*), max(dc_comment) from documents"), "1|набране");
            ForgetContracts();
        }
    }
}

TEST_F(SilentServerOnScreen, AWaitGivenUpIsToldAsGivenUpNotAsABrokenNetwork)
{
    // InSave picks the way to provoke the wait: running the list directly, or saving a card.
    struct CMoment {
        const char* Name;
        QByteArray Command;
        bool InSave;
    };
    const CMoment moments[] = {{"the list's query", "from documents", false},
                               {"a save before its commit", "update sys_defines", true},
                               {"a save's commit", "commit", true}};
    auto* list = Program.MainForm().findChild<TFrameCustomQry*>("FrameDocuments");
    ASSERT_NE(list, nullptr);
    const auto giveUp = [](QWidget& note) { ClickButton(note, "BtnDisconnect"); };
    for (const CMoment& moment : moments) {
        SCOPED_TRACE(moment.Name);
        QString told;
        // Gathers the explanation and the details into one text, so that an untrue word is caught
        // in whichever of the two it appears.
        const auto read = [&](QDialog& form) {
            told = TextOf(form, "ExplanationLabel") + "\n" + Find<QPlainTextEdit>(&form, "DetailsMemo")->toPlainText();
        };
        if (!moment.InSave) {
            CWaitWatch watch(Program.MainForm(), giveUp);
            Proxy.SilenceAt(moment.Command, true);
            Dialogs.Expect("TDBMessageForm", [&](QDialog& form) {
                read(form);
                ClickButton(form, "BtnClose");
            });
            RunGuarded([&] { list->Execute(); });
        } else {
            const bool atCommit = moment.Command == "commit";
            const int result = WithCard(DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
                FillCard(card);
                CWaitWatch watch(card, giveUp);
                Dialogs.Expect("MessageBox", [&](QDialog& question) {
                    // The server is stopped at all three moments, so a commit given up here is
                    // carried out once it goes on, and the save below is found to have succeeded.
                    Proxy.SilenceAt(moment.Command, true);
                    ClickButton(question, "BtnYes");
                });
                Dialogs.Expect("TDBMessageForm", [&](QDialog& form) {
                    read(form);
                    if (!atCommit) {
                        ClickButton(form, "BtnClose");
                        return;
                    }
                    // Speaks first and reconnects last: the messages queued in between appear
                    // during the reconnection, which asks the server for the outcome.
                    Proxy.Speak();
                    Dialogs.ExpectMessage("Попередня спроба запису виявилася успішною");
                    Dialogs.ExpectMessage("Новий договір зареєстровано за номером");
                    ClickButton(form, "BtnReconnect");
                });
                ClickButton(card, "BtnOk");
                if (atCommit)
                    return;
                // Told as given up, it is a lost link all the same: the card keeps its typing and offers to reconnect.
                EXPECT_EQ(TextOf(card, "CommentMemo"), "набране");
                Proxy.Speak();
                // The message was closed without reconnecting, so the first press of the button is
                // refused and the second saves.
                SaveAgain(card, true);
            });
            EXPECT_EQ(result, dcrSaved);
            EXPECT_EQ(SqlText("select count(*), max(dc_comment) from documents"), "1|набране");
        }
        // The list's pass has not lifted its silence yet, and the login below needs a server that
        // answers.
        Proxy.Speak();
        EXPECT_TRUE(told.contains("ви перестали на нього чекати")) << told.toStdString();
        EXPECT_TRUE(told.contains("Очікування сервера бази даних перервано")) << told.toStdString();
        // Words that would blame a restart or the network for what the operator chose. The English
        // ones are from the MySQL client's own messages about a dropped link.
        for (const char* untrue : {"перезапустили", "мережа", "обірвався", "Lost connection", "gone away"})
            EXPECT_FALSE(told.contains(QString::fromUtf8(untrue))) << told.toStdString();
        // The list's message was closed and not answered with a reconnection, which can leave the
        // program without a link; the save has reconnected on its way.
        if (!DBDM->MainDatabase.GetConnected())
            Program.LogIn("admin");
        ForgetContracts();
    }
}

TEST_F(SilentServerOnScreen, ADeletionWaitsUnderTheNoteAndIsGivenUpOrFinished)
{
    for (const CSilence& silence : Silences) {
        SCOPED_TRACE(silence.Name);
        // Stored while the server still answers; the silence begins only with the confirmation of
        // the deletion.
        const int id = Store(NewContract()).dc_id;
        CWaitWatch watch(Program.MainForm(), Answer(silence));
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            Proxy.SilenceAt("update sys_defines", silence.Freeze);
            ClickButton(question, "BtnYes");
        });
        if (silence.GiveUp)
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
        // A deletion carried out reports dcrSaved, the same code as a finished save.
        EXPECT_EQ(DeleteDocument(id), silence.GiveUp ? dcrDeleteFailed : dcrSaved);
        ExpectToldInTime(watch);
        Proxy.Speak();
        // Deleting keeps the row and sets its state to 5, so the rows in that state are counted,
        // not the missing ones. A deletion given up was cut off before it was committed and leaves
        // none.
        EXPECT_EQ(SqlInt("select count(*) from documents where dc_state=5"), silence.GiveUp ? 0 : 1);
        if (!DBDM->MainDatabase.GetConnected())
            Program.LogIn("admin");
        ForgetContracts();
    }
}

TEST_F(SilentServerOnScreen, TheListWaitsUnderTheNoteAndIsGivenUpOrFilled)
{
    // One contract serves all the passes, because running the list changes nothing that would need
    // restoring.
    Store(NewContract());
    auto* list = Program.MainForm().findChild<TFrameCustomQry*>("FrameDocuments");
    ASSERT_NE(list, nullptr);
    for (const CSilence& silence : Silences) {
        SCOPED_TRACE(silence.Name);
        CWaitWatch watch(Program.MainForm(), Answer(silence));
        // No question precedes the query, so the silence is set just before the list runs, after
        // everything else that needs the server.
        Proxy.SilenceAt("from documents", silence.Freeze);
        if (silence.GiveUp)
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
        RunGuarded([&] { list->Execute(); });
        ExpectToldInTime(watch);
        Proxy.Speak();
        if (!silence.GiveUp) {
            // Checked only when the server answered; after giving up, the test says nothing about
            // the rows still shown.
            EXPECT_EQ(list->GetDataSet()->GetRecordCount(), 1);
        }
        if (!DBDM->MainDatabase.GetConnected())
            Program.LogIn("admin");
    }
}

TEST_F(SilentServerOnScreen, APickerWaitsUnderTheNoteAndIsGivenUpOrFilled)
{
    Store(NewContract());
    for (const CSilence& silence : Silences) {
        SCOPED_TRACE(silence.Name);
        // A new form for each pass, so the zero rows expected after giving up cannot be confused
        // with rows from the pass before.
        TSelectCustomerForm picker(&Program.MainForm());
        picker.show();
        CWaitWatch watch(picker, Answer(silence));
        Proxy.SilenceAt("join customers", silence.Freeze);
        if (silence.GiveUp)
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
        // RunGuarded() tells whether the load ran to its end, which is compared below with what
        // the operator did.
        const bool loaded = RunGuarded([&] { picker.LoadCustomers(1); });
        ExpectToldInTime(watch);
        Proxy.Speak();
        EXPECT_EQ(loaded, !silence.GiveUp);
        EXPECT_EQ(picker.DataSet.GetRecordCount(), silence.GiveUp ? 0 : 1);
        if (!DBDM->MainDatabase.GetConnected())
            Program.LogIn("admin");
    }
}

TEST_F(SilentServerOnScreen, TheLoginWaitsUnderTheNoteAndIsGivenUpOrFinished)
{
    for (const CSilence& silence : Silences) {
        SCOPED_TRACE(silence.Name);
        // Logs out before the silence is set, so that the logout is not what waits.
        Program.LogOut();
        Proxy.SilenceAt({}, silence.Freeze);
        // The whole wait takes place inside this handler: the first submit returns only after the
        // operator's answer, and the same form is then used for a second try.
        Dialogs.ExpectFirst("LoginForm", [&](QDialog& form) {
            CWaitWatch watch(form, Answer(silence));
            if (silence.GiveUp)
                Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
            SubmitLogin(form, "admin", DemoPassword("admin"));
            ExpectToldInTime(watch);
            // The login dialog stays, and logs in once the server answers.
            if (silence.GiveUp) {
                EXPECT_TRUE(form.isVisible());
                Proxy.Speak();
                SubmitLogin(form, "admin", DemoPassword("admin"));
            }
        });
        Program.MainForm().PostMessage(WM_DO_LOGIN);
        // Delivers the posted message here and now. The login dialog has run to its end when this
        // returns, so the state can be checked on the next line.
        QCoreApplication::sendPostedEvents(&Program.MainForm(), WM_DO_LOGIN);
        EXPECT_TRUE(DBIsLoggedIn());
    }
}

TEST_F(SilentServerOnScreen, TheEndOfTheProgramWaitsUnderTheNoteAndEndsEitherWay)
{
    for (const CSilence& silence : Silences) {
        SCOPED_TRACE(silence.Name);
        // The pass before ended the program; the first pass finds it logged in by the fixture.
        if (!DBIsLoggedIn())
            Program.Start("admin");
        // Emptied while the server answers, so a row counted at the end can only come from this
        // pass's logout.
        Sql("delete from user_options");
        {
            // The block ends the watch and its timer before the program is started again for the
            // next pass.
            CWaitWatch watch(Program.MainForm(), Answer(silence));
            Proxy.SilenceAt("user_options", silence.Freeze);
            Program.End();
            ExpectToldInTime(watch);
        }
        Proxy.Speak();
        // The logout's write of the options got through when the server answered, and never on a held link; one given
        // up on a stopped server, which has it already, may be carried out when the server goes on.
        if (!silence.GiveUp || !silence.Freeze) {
            // Three of the four passes are counted: 1 row for each of the two answered, 0 for the
            // held link given up.
            EXPECT_EQ(SqlInt("select count(*) from user_options"), silence.GiveUp ? 0 : 1);
        }
    }
}

namespace {

/// The program on a link of its own, beside a peer's.
class PeerLockOnScreen : public CardSaving {
protected:
    PeerLockOnScreen()
    {
        Sql("delete from work_kinds where wk_id>1");
        Program.LogIn("admin");
    }
};

} // namespace

TEST_F(PeerLockOnScreen, ASaveThatWaitsForAnothersLockSaysSoAndPaints)
{
    // Long enough for the ticks and paintings to show that the window stays alive throughout a
    // long wait, not just until the note appears.
    constexpr auto heldFor = std::chrono::seconds(60);
    // The server waits for the lock longer than the peer holds it, so that the first attempt gets it.
    DBExecute("set session innodb_lock_wait_timeout=90");
    const auto peer = CTestServer::Instance().Connect(TestDatabaseName);
    peer->StartTransaction();
    // The update stays uncommitted, so InnoDB keeps the lock on what it touched in sys_defines,
    // and the save, which updates that table too, has to wait for the peer's commit.
    peer->ExecSQL("update sys_defines set sdf_type=sdf_type+1 where sdf_name='DISABLE_DOCUMENT_IMAGES'");
    QElapsedTimer held;
    const int result = WithCard(DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        card.dbDocument = NewContract().dbDocument;
        card.dbCustomers.at(0) = LegalPerson("Замовник");
        // The note needs no answer here; it must go by itself when the lock is released.
        CWaitWatch watch(card, [](QWidget&) {});
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            held.start();
            // Fires only if the program handles events during the wait; otherwise the peer would
            // keep its lock. A coarse timer may be 5% off, here three seconds, and could release
            // the lock before the 60 seconds checked below.
            QTimer::singleShot(heldFor, Qt::PreciseTimer, [&] { peer->Commit(); });
            ClickButton(question, "BtnYes");
        });
        Dialogs.ExpectMessage("Новий договір зареєстровано за номером");
        ClickButton(card, "BtnOk");
        EXPECT_GE(held.elapsed(), std::chrono::milliseconds(heldFor).count());
        EXPECT_LE(watch.NoteAfterSeconds, NoteAtMostSeconds);
        EXPECT_EQ(watch.NoteText, "Інший оператор саме зберігає ці дані. Програма чекає, доки він закінчить.");
        // Asked for every 50 ms; a window that hangs paints none.
        EXPECT_GT(watch.Ticks, 600);
        // Sixty seconds at 50 ms make about 1200 ticks; half of that leaves room for a busy
        // machine.
        EXPECT_GT(watch.Paints, 600);
        EXPECT_EQ(ShownNote(), nullptr);
    });
    EXPECT_EQ(result, dcrSaved);
    EXPECT_EQ(SqlInt("select count(*) from documents"), 1);
}
