/*
 * Cuts saves, registrations and deletions off from the server at chosen moments, then checks both
 * what the database holds and what the operator is told. A cut at the commit leaves nothing
 * changed, while one after it leaves the change stored and only the answer lost. The program has
 * to find out which it was once it has a link again: on reconnecting from the card, at the next
 * login or at its own end. Expected messages are queued before the step that raises them, and
 * tests with several rounds clear or reset the rows between them.
 */
#include "LostConnection.h"

TEST_F(LostConnection, AtAnyStatementStoresNothingAndKeepsTheCard)
{
    // Each round cuts one command later than the one before: 1, 2, 3 and so on. Once the number
    // lies beyond the last command, the save gets through, the card closes and the loop ends. The
    // counter is declared outside the callback so that it can still be checked afterwards.
    int statement = 0;
    WithFilledCard([&](TInfoDocumentForm& card) {
        while (!HasFailure()) {
            PressOk(card, [&] { Proxy.CutAtCommand(++statement); });
            if (!card.isVisible())
                break;
            // An error with no cut behind it would be a failure of the save itself, and would
            // otherwise pass for a lost link.
            ASSERT_TRUE(Proxy.TakeCut()) << "a failure of its own at " << statement;
            ASSERT_EQ(StoredRows(), NothingStored) << statement;
            Reconnect(card);
        }
    });
    // Without a lower bound the test would also pass if the very first save went through without
    // being cut.
    EXPECT_GT(statement, 25) << "the save has more statements than that";
}

TEST_F(LostConnection, AfterTheCommitWasSentTellsAtOnceOnReconnecting)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
        // The messages are queued from the callback, just before the answer, because their text
        // takes the date and number from the stored row, which exists only after the commit.
        LoseTheAnswer(card, "BtnReconnect", [&] { ExpectToldStored(); });
        EXPECT_FALSE(card.isVisible());
    });
}

TEST_F(LostConnection, AfterTheCommitWasSentTellsOnOkAgain)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnClose");
        ASSERT_TRUE(card.isVisible());
        ExpectStoredOnce();
        // This later text must not reach the database: WithFilledCard still expects the comment to
        // be exactly the one typed before the save.
        Type(Find(&card, "CommentMemo"), " пізніше");
        // This OK is answered by the offer to reconnect. The next one reports the earlier save
        // instead of storing the contract a second time.
        Reconnect(card);
        Dialogs.ExpectMessage("Зміни, внесені після неї, не збережено");
        Dialogs.ExpectMessage("Новий договір зареєстровано за номером " + StoredNumber());
        ClickButton(card, "BtnOk");
    });
}

TEST_F(LostConnection, AfterTheCommitWasSentTellsOnLeavingTheCard)
{
    const std::pair<QString, std::function<void(TInfoDocumentForm&)>> waysOut[] = {
        {"Відмова", [](TInfoDocumentForm& card) { ClickButton(card, "BtnCancel"); }},
        {"Esc", [](TInfoDocumentForm& card) { Press(&card, Qt::Key_Escape); }},
        {"the close box", [](TInfoDocumentForm& card) { card.close(); }},
    };
    for (const auto& [name, leave] : waysOut) {
        SCOPED_TRACE(name.toStdString());
        WithFilledCard([&](TInfoDocumentForm& card) {
            LoseTheAnswer(card, "BtnClose");
            // These ways out would normally cancel, yet WithFilledCard expects dcrSaved:
            // reconnecting from the offer shows that the contract is stored, and the card closes
            // with that result.
            Dialogs.Expect("TDBMessageForm", [&](QDialog& offer) {
                EXPECT_TRUE(TextOf(offer, "MessageLabel").contains("невідомо, чи його збережено"));
                ExpectToldStored();
                ClickButton(offer, "BtnReconnect");
            });
            leave(card);
            EXPECT_FALSE(card.isVisible());
        });
        // WithFilledCard expects exactly one stored contract, so this round's rows have to go
        // before the next way out is tried.
        ForgetContracts();
    }
}

TEST_F(LostConnection, AfterTheCommitWasSentWarnsAtLogoutAndTellsAtTheNextLogin)
{
    const int result = WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] { ExpectWarnedMayBeStored(); });
        // The logout waits as a posted event of the main form. Delivering it here runs it while
        // the card is still open, which is the situation under test.
        QCoreApplication::sendPostedEvents(&Program.MainForm(), WM_DO_LOGOUT);
        ASSERT_FALSE(DBIsLoggedIn());
        // Warned once is enough.
        ClickButton(card, "BtnCancel");
    });
    // The card closes without having learned the outcome, so it reports a cancel although the
    // contract is stored. The login then settles the question, and with the card gone no
    // registration number is announced.
    EXPECT_EQ(result, dcrCancelled);
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(LostConnection, WhenTheOperatorGaveUpOnTheLinkWarnsAndTellsOnceItIsBack)
{
    // The number that the lost save drew is named only once it is stored: else the next contract takes it.
    const QString stored = "договір від " + FormatDateTime("dd.mm.yyyy", Date()) + " №ЗУ-01-0001/26";
    const struct {
        bool Committed;
        QString Told;
    } cases[] = {
        {true, "Попередня спроба запису виявилася успішною: документ вже збережено в базі (" + stored + ")."},
        {false,
         "Попередня спроба запису не вдалася: " + TypedContract() + " у базі немає, і документ можна ввести знову."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Committed);
        EXPECT_EQ(GiveUpOnTheCommit(c.Committed), dcrCancelled);
        // Queued before LogIn, because the login is the step that asks the server about the
        // abandoned save.
        Dialogs.ExpectMessage(c.Told);
        Program.LogIn("admin");
        EXPECT_EQ(StoredRows(), c.Committed ? StoredOnce : NothingStored);
        ForgetContracts();
    }
}

TEST_F(LostConnection, WhenTheCommitNeverArrivedSaysSoAndSavesOnOkAgain)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            Proxy.CutAtCommit();
            ClickButton(question, "BtnYes");
        });
        Dialogs.Expect("TDBMessageForm", [&](QDialog& form) {
            EXPECT_TRUE(TextOf(form, "MessageLabel").contains("невідомо, чи його збережено"));
            // The message belongs to the reconnect, so it is queued while the error form is open,
            // ahead of the click that restores the link.
            Dialogs.ExpectMessage("Попередня спроба запису не вдалася: у базі нічого не змінилося.");
            ClickButton(form, "BtnReconnect");
        });
        ClickButton(card, "BtnOk");
        ASSERT_TRUE(card.isVisible());
        EXPECT_EQ(StoredRows(), NothingStored);
        // The card has kept everything typed, so a second OK makes a complete save, and
        // WithFilledCard checks that it is stored once.
        PressOk(card, [] {});
    });
}

TEST_F(LostConnection, AChangeOfAStoredContractThatWasGivenUpOnIsToldAsAChange)
{
    WithFilledCard([&](TInfoDocumentForm& card) { PressOk(card, [] {}); });
    const int dc_id = SqlInt("select dc_id from documents");
    // Taken while the contract is known to be stored: the messages about a change name it by date
    // and number, unlike those about a new contract, which use the parties and the sum.
    const QString contract = StoredContract();
    const struct {
        bool Committed;
        QString Told;
    } cases[] = {
        {true, "Попередня спроба запису виявилася успішною: документ вже збережено в базі (" + contract + ")."},
        {false, "Попередня спроба запису не вдалася: зміни, внесені в " + contract +
                    ", не збережено, і їх можна внести знову."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Committed);
        // Both rounds edit the same row and the first one's change is committed, so the comment is
        // put back before each. Otherwise the second round would find a changed comment although
        // its own change was lost.
        Sql("update documents set dc_comment='набране'");
        const int result = WithCard(dc_id, DEM_Edit, [&](TInfoDocumentForm& card) {
            Type(Find(&card, "CommentMemo"), " змінене");
            // An edit raises no question on OK at which the link could be cut, so the cut is
            // prepared before the button is pressed.
            c.Committed ? Proxy.CutAfterCommit() : Proxy.CutAtCommit();
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
            ClickButton(card, "BtnOk");
            ASSERT_TRUE(Proxy.TakeCut());
            // The contract is in the base whatever became of the change: only the change may be missing.
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
            Dialogs.ExpectMessage("Невідомо, чи збережено зміни: зв'язок із сервером обірвався, коли вони вже "
                                  "записувалися.\nЗміни могли потрапити в " +
                                  contract + ".");
            ClickButton(card, "BtnCancel");
        });
        EXPECT_EQ(result, dcrCancelled);
        Dialogs.ExpectMessage(c.Told);
        Program.LogIn("admin");
        // Compares two booleans: the comment may differ from the initial text only in the round
        // whose commit went through.
        EXPECT_EQ(SqlText("select dc_comment from documents") != "набране", c.Committed);
        EXPECT_EQ(SqlInt("select count(*) from documents"), 1);
    }
}

TEST_F(LostConnection, ARegistrationThatWasGivenUpOnLeavesTheProjectAndSaysSo)
{
    const int dc_id = Store(NewProject()).dc_id;
    const int result = WithCard(dc_id, DEM_Edit, [&](TInfoDocumentForm& card) {
        // Registering asks for confirmation as a new contract does, so the cut is prepared from
        // inside the question, just before Yes.
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            Proxy.CutAtCommit();
            ClickButton(question, "BtnYes");
        });
        Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
        ClickButton(card, "BtnRegDogovor");
        ASSERT_TRUE(Proxy.TakeCut());
        Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
        Dialogs.ExpectMessage("Невідомо, чи збережено документ: зв'язок із сервером обірвався");
        ClickButton(card, "BtnCancel");
    });
    EXPECT_EQ(result, dcrCancelled);
    Dialogs.ExpectMessage("Попередня спроба запису не вдалася: проект (код " + QString::number(dc_id) +
                          ") залишився в базі незареєстрованим, і його можна зареєструвати знову.");
    Program.LogIn("admin");
    // State, number and row count are read as one string. "1||1" means state 1, no number and a
    // single row, so the lost registration left neither a number nor a second document behind.
    EXPECT_EQ(SqlText("select concat(dc_state, '|', ifnull(dc_number, ''), '|', count(*)) from documents"), "1||1");
}

TEST_F(LostConnection, AtTheProgramsEndAsksTheServerOnceAndElseNamesTheSaveAsTyped)
{
    const QString number = "ЗУ-01-0001/26";
    const QString contract = "договір від " + FormatDateTime("dd.mm.yyyy", Date()) + " №" + number;
    const QString notStored = "Попередня спроба запису не вдалася: " + TypedContract() + " у базі немає";
    const struct {
        QString Name;
        bool Committed;
        bool ServerBack;
        QString ToldAtEnd;
        // Filled only for the case in which the server is out of reach at the end. An outcome
        // already told when the program ended is not repeated at the next login.
        QString ToldAtNextLogin;
    } cases[] = {
        {"stored",
         true,
         true,
         "Попередня спроба запису виявилася успішною: документ вже збережено в базі (" + contract,
         {}},
        {"not stored", false, true, notStored, {}},
        {"out of reach", false, false,
         "Програма завершує роботу, так і не дізнавшись, чи збережено договір від " +
             FormatDateTime("dd.mm.yyyy", Date()) + " (сторони: Замовник, Платник; сума " + FormatFloat(",0.00", 1000) +
             " грн).\nНомер " + number +
             " був лише попереднім: якщо договір не збережено, цей номер отримає інший документ.",
         notStored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(GiveUpOnTheCommit(c.Committed), dcrCancelled);
        if (!c.ServerBack)
            Proxy.GoAway();
        Dialogs.ExpectMessage(c.ToldAtEnd);
        Program.End();
        EXPECT_EQ(StoredRows(), c.Committed ? StoredOnce : NothingStored);
        // The link has to be back before Start, whose login must be able to ask about a save still
        // in doubt. In the rounds where the proxy never went away the call is made all the same.
        Proxy.ComeBack();
        if (!c.ToldAtNextLogin.isEmpty())
            Dialogs.ExpectMessage(c.ToldAtNextLogin);
        Program.Start("admin");
        ForgetContracts();
    }
}

TEST_F(LostConnection, AfterTheOperatorGaveTheLinkUpTheCardConnectsAgainAndSavesOnce)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
        // The link is gone before OK is pressed, so no commit can have been sent, and no warning
        // of a doubtful save is expected.
        Proxy.GoAway();
        Dialogs.ExpectAndClick("TDBMessageForm", "BtnDisconnect");
        ClickButton(card, "BtnOk");
        QCoreApplication::sendPostedEvents(&Program.MainForm(), WM_DO_LOGOUT);
        ASSERT_FALSE(DBIsLoggedIn());
        Proxy.ComeBack();

        // Declined, the card stays as it was; accepted, the login is the same operator's, to the same database.
        Dialogs.ExpectMessage("Підключитися знову", IDNO);
        ClickButton(card, "BtnOk");
        ASSERT_TRUE(card.isVisible());
        Dialogs.ExpectMessage("Підключитися знову", IDYES);
        Dialogs.Expect("LoginForm", [&](QDialog& form) {
            EXPECT_FALSE(Find(&form, "NameCombo")->isEnabled());
            SubmitLogin(form, "admin", "admin");
        });
        // PressOk queues its question and outcome behind the two dialogs above, so a single OK
        // runs through accepting the connection, logging in and confirming the save.
        PressOk(card, [] {});
    });
}

TEST_F(LostConnection, ADeletionWhoseAnswerWasLostIsToldAsDeletedOrNot)
{
    const struct {
        QString Name;
        bool Committed;
        QString Button;
        // What the card reports when it closes. After BtnDisconnect the outcome is still unknown,
        // so even a deletion that was committed gives dcrDeleteFailed.
        DocumentCardResult Result;
        QString Told;
    } cases[] = {
        {"deleted", true, "BtnReconnect", dcrSaved, "Попередня спроба видалення виявилася успішною: документ видалено"},
        {"kept", false, "BtnReconnect", dcrDeleteFailed,
         "Попередня спроба видалення не вдалася: документ залишився в базі"},
        {"told at the next login", true, "BtnDisconnect", dcrDeleteFailed,
         "Попередня спроба видалення виявилася успішною: документ видалено"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        // A deletion changes dc_state and keeps the row, so the previous round's contract is
        // removed first. With two rows the queries on documents would no longer point to this
        // round's contract.
        ForgetContracts();
        const int dc_id = Store(NewContract()).dc_id;
        const QString contract = StoredContract();
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            c.Committed ? Proxy.CutAfterCommit() : Proxy.CutAtCommit();
            ClickButton(question, "BtnYes");
        });
        Dialogs.Expect("TDBMessageForm", [&](QDialog& form) {
            const QString message = TextOf(form, "MessageLabel");
            EXPECT_TRUE(message.contains("невідомо, чи його видалено (" + contract + ")")) << message;
            if (c.Button == "BtnReconnect")
                Dialogs.ExpectMessage(c.Told + " (" + contract + ")");
            else
                Dialogs.ExpectMessage("Невідомо, чи видалено документ");
            ClickButton(form, c.Button);
        });
        TInfoDocumentForm card;
        EXPECT_EQ(card.ShowDocument(dc_id, DEM_Delete), c.Result);
        // Only a disconnected round still owes the operator an answer, and the login gives it.
        // After a reconnect the outcome was already told inside the error form.
        if (c.Button != "BtnReconnect") {
            Dialogs.ExpectMessage(c.Told + " (" + contract + ")");
            Program.LogIn("admin");
        }
        EXPECT_EQ(SqlInt("select dc_state from documents"), c.Committed ? DB_DC_STATE_DELETED : DB_DC_STATE_ACTIVE);
    }
}
