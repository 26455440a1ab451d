#include "CardSaving.h"
#include "platform/runtime/Numbers.h"
#include "platform/system/Folders.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"

#include <csignal>
#include <sys/wait.h>

namespace {

const QString NothingStored = "0|0|0|0|0|0|0";
const QString StoredOnce = "1|2|1|1|1|1|1";

QString StoredRows()
{
    QStringList counts;
    for (const QString rows :
         {"documents", "customers", "document_ext_params", "edocs where ed_image='picture'", "edoc_ext_params",
          "document_number_generators where dng_last_number=1", "action_log where al_action=4"})
        counts << "(select count(*) from " + rows + ")";
    return SqlText("select " + counts.join(','));
}

class LostConnection : public CardSaving {
protected:
    LostConnection()
    {
        Sql("update work_kinds set wk_text_params=':area', wk_ini='after_actions=print'");
        Sql("insert into edockind_text_params (ektp_ek_id, ektp_text_params) values (1, ':pages')");
        Sql("delete from work_kinds where wk_id>1");
        Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(Proxy.GetPort()));
        Program.LogIn("admin");
    }

    /// A new contract with a row for every table that a save writes; `work` has to close the card.
    int WithNewContract(const std::function<void(TInfoDocumentForm& card)>& work)
    {
        const QString picture = Program.Data.GetProgramFolder() + "scan.pdf";
        WriteFileBytes(picture, "picture");
        return WithCard(DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
            Click(Find(&card, "ThreeSidesChk"));
            card.dbDocument = NewContract().dbDocument;
            card.dbCustomers.at(0) = LegalPerson("Замовник");
            card.dbCustomers.at(1) = LegalPerson("Платник", DB_CUST_SIDE_THIRD);
            AddEDocument(card, "1", picture);
            Type(Find(&card, "CommentMemo"), "набране");
            work(card);
        });
    }

    /// The card has to close as saved, and the contract be stored once.
    void WithFilledCard(const std::function<void(TInfoDocumentForm& card)>& work)
    {
        const int result = WithNewContract([&](TInfoDocumentForm& card) {
            work(card);
            EXPECT_EQ(card.SavedDocumentId, SqlInt("select dc_id from documents"));
            EXPECT_EQ(card.AfterActions, "print");
        });
        EXPECT_EQ(result, dcrSaved);
        ExpectStoredOnce();
    }

    void ExpectStoredOnce()
    {
        EXPECT_EQ(StoredRows(), StoredOnce);
        EXPECT_EQ(SqlText("select dc_comment from documents"), "набране");
    }

    /// `breakLink` runs just before the last Yes. What follows is either the error or the new number.
    void PressOk(QDialog& card, const std::function<void()>& breakLink)
    {
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            breakLink();
            ClickButton(question, "BtnYes");
        });
        Dialogs.Expect<QDialog>(
            [](QDialog& outcome) { ClickButton(outcome, outcome.inherits("TDBMessageForm") ? "BtnClose" : "BtnOk"); });
        ClickButton(card, "BtnOk");
    }

    /// Presses OK and loses the answer to the commit. The operator learns that the outcome is unknown, with the number
    /// that may have been stored, and answers with `button`; `then` comes just before that answer.
    void LoseTheAnswer(
        QDialog& card, const QString& button, const std::function<void()>& then = [] {})
    {
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            Proxy.CutAfterCommit();
            ClickButton(question, "BtnYes");
        });
        Dialogs.Expect("TDBMessageForm", [&](QDialog& form) {
            const QString message = TextOf(form, "MessageLabel");
            EXPECT_TRUE(message.contains("невідомо, чи його збережено")) << message;
            EXPECT_TRUE(message.contains("№" + StoredNumber())) << message;
            then();
            ClickButton(form, button);
        });
        ClickButton(card, "BtnOk");
        EXPECT_TRUE(Proxy.TakeCut());
    }

    /// The messages that tell the operator that the contract is stored, and under which number. A card that is still
    /// open announces the number as after any save.
    void ExpectToldStored(bool byCard = true)
    {
        Dialogs.ExpectMessage("Попередня спроба запису виявилася успішною: документ вже збережено в базі (" +
                              StoredContract() + ")");
        if (byCard)
            Dialogs.ExpectMessage("Новий договір зареєстровано за номером " + StoredNumber());
    }

    /// A new contract whose commit is lost, or the answer to it. The operator closes both offers to reconnect, the
    /// second when they press OK again, and then the card, warned that `contract` may be stored.
    int GiveUpOnTheCommit(bool committed, const QString& contract)
    {
        return WithNewContract([&](TInfoDocumentForm& card) {
            Dialogs.Expect("MessageBox", [&](QDialog& question) {
                committed ? Proxy.CutAfterCommit() : Proxy.CutAtCommit();
                ClickButton(question, "BtnYes");
            });
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
            ClickButton(card, "BtnOk");
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
            Dialogs.ExpectMessage("Невідомо, чи збережено документ: зв'язок із сервером обірвався, коли він уже "
                                  "записувався.\nУ базі може бути " +
                                  contract + ".");
            ClickButton(card, "BtnCancel");
        });
    }

    void ExpectWarnedMayBeStored()
    {
        Dialogs.ExpectMessage("Невідомо, чи збережено документ: зв'язок із сервером обірвався, коли він уже "
                              "записувався.\nУ базі може бути " +
                              StoredContract());
    }

    static QString StoredContract()
    {
        return "договір від " + SqlText("select date_format(dc_date, '%d.%m.%Y') from documents") + " №" +
               StoredNumber();
    }

    void Reconnect(QDialog& card)
    {
        Dialogs.ExpectAndClick("TDBMessageForm", "BtnReconnect");
        ClickButton(card, "BtnOk");
    }

    /// For the next case.
    static void ForgetContracts()
    {
        for (const QString table : {"edoc_ext_params", "edocs", "document_ext_params", "customers", "action_log",
                                    "documents", "document_number_generators"})
            Sql("delete from " + table);
    }

    static QString StoredNumber() { return SqlText("select dc_number from documents"); }

    /// A workstation of admin's is killed as soon as the answer to its commit is lost, and so nothing of the program's
    /// own ending runs. Nobody is logged in here afterwards.
    void KillAWorkstationWhoseAnswerIsLost()
    {
        // The proxy serves one link at a time: the killed workstation's own.
        Program.LogOut();
        Proxy.CutAfterCommit();
        if (const pid_t workstation = fork(); workstation != 0) {
            int status = 0;
            ASSERT_EQ(waitpid(workstation, &status, 0), workstation);
            ASSERT_TRUE(WIFSIGNALED(status));
        } else {
            try {
                TDBDM own;
                Program.Data.LogIn("admin");
                Store(NewContract());
            } catch (const std::exception&) {
            }
            raise(SIGKILL);
        }
        ASSERT_EQ(SqlInt("select count(*) from documents"), 1);
    }

    CCuttingProxy Proxy{CTestServer::Instance().GetPort()};
};

} // namespace

TEST_F(LostConnection, AtAnyStatementStoresNothingAndKeepsTheCard)
{
    int statement = 0;
    WithFilledCard([&](TInfoDocumentForm& card) {
        while (!HasFailure()) {
            PressOk(card, [&] { Proxy.CutAtCommand(++statement); });
            if (!card.isVisible())
                break;
            ASSERT_TRUE(Proxy.TakeCut()) << "a failure of its own at " << statement;
            ASSERT_EQ(StoredRows(), NothingStored) << statement;
            Reconnect(card);
        }
    });
    EXPECT_GT(statement, 25) << "the save has more statements than that";
}

TEST_F(LostConnection, AfterTheCommitWasSentTellsAtOnceOnReconnecting)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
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
        Type(Find(&card, "CommentMemo"), " пізніше");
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
            Dialogs.Expect("TDBMessageForm", [&](QDialog& offer) {
                EXPECT_TRUE(TextOf(offer, "MessageLabel").contains("невідомо, чи його збережено"));
                ExpectToldStored();
                ClickButton(offer, "BtnReconnect");
            });
            leave(card);
            EXPECT_FALSE(card.isVisible());
        });
        ForgetContracts();
    }
}

TEST_F(LostConnection, AfterTheCommitWasSentWarnsAtLogoutAndTellsAtTheNextLogin)
{
    const int result = WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] { ExpectWarnedMayBeStored(); });
        QCoreApplication::sendPostedEvents(&Program.MainForm(), WM_DO_LOGOUT);
        ASSERT_FALSE(DBIsLoggedIn());
        // Warned once is enough.
        ClickButton(card, "BtnCancel");
    });
    EXPECT_EQ(result, dcrCancelled);
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(LostConnection, WhenTheOperatorGaveUpOnTheLinkWarnsAndTellsOnceItIsBack)
{
    // The number that the lost save drew, and which is free again when the commit never arrived.
    const QString number = "ЗУ-01-0001/26";
    const QString contract = "договір від " + FormatDateTime("dd.mm.yyyy", Date()) + " №" + number;
    const struct {
        bool Committed;
        QString Told;
    } cases[] = {
        {true, "Попередня спроба запису виявилася успішною: документ вже збережено в базі (" + contract + ")."},
        {false, "Попередня спроба запису не вдалася: " + contract + " у базі немає, і документ можна ввести знову."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Committed);
        EXPECT_EQ(GiveUpOnTheCommit(c.Committed, contract), dcrCancelled);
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
            Dialogs.ExpectMessage("Попередня спроба запису не вдалася: у базі нічого не змінилося.");
            ClickButton(form, "BtnReconnect");
        });
        ClickButton(card, "BtnOk");
        ASSERT_TRUE(card.isVisible());
        EXPECT_EQ(StoredRows(), NothingStored);
        PressOk(card, [] {});
    });
}

TEST_F(LostConnection, AChangeOfAStoredContractThatWasGivenUpOnIsToldAsAChange)
{
    WithFilledCard([&](TInfoDocumentForm& card) { PressOk(card, [] {}); });
    const int dc_id = SqlInt("select dc_id from documents");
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
        Sql("update documents set dc_comment='набране'");
        const int result = WithCard(dc_id, DEM_Edit, [&](TInfoDocumentForm& card) {
            Type(Find(&card, "CommentMemo"), " змінене");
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
        EXPECT_EQ(SqlText("select dc_comment from documents") != "набране", c.Committed);
        EXPECT_EQ(SqlInt("select count(*) from documents"), 1);
    }
}

TEST_F(LostConnection, ARegistrationThatWasGivenUpOnLeavesTheProjectAndSaysSo)
{
    const int dc_id = Store(NewProject()).dc_id;
    const int result = WithCard(dc_id, DEM_Edit, [&](TInfoDocumentForm& card) {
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
    EXPECT_EQ(SqlText("select concat(dc_state, '|', ifnull(dc_number, ''), '|', count(*)) from documents"), "1||1");
}

TEST_F(LostConnection, AtTheProgramsEndAsksTheServerOnceAndElseNamesTheSaveAsTyped)
{
    const QString number = "ЗУ-01-0001/26";
    const QString contract = "договір від " + FormatDateTime("dd.mm.yyyy", Date()) + " №" + number;
    const QString notStored = "Попередня спроба запису не вдалася: " + contract + " у базі немає";
    const struct {
        QString Name;
        bool Committed;
        bool ServerBack;
        QString ToldAtEnd;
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
        EXPECT_EQ(GiveUpOnTheCommit(c.Committed, contract), dcrCancelled);
        if (!c.ServerBack)
            Proxy.GoAway();
        Dialogs.ExpectMessage(c.ToldAtEnd);
        Program.End();
        EXPECT_EQ(StoredRows(), c.Committed ? StoredOnce : NothingStored);
        Proxy.ComeBack();
        if (!c.ToldAtNextLogin.isEmpty())
            Dialogs.ExpectMessage(c.ToldAtNextLogin);
        Program.Start("admin");
        ForgetContracts();
    }
}

TEST_F(LostConnection, ASaveOfAWorkstationKilledMeanwhileIsToldAtItsOperatorsNextLogin)
{
    KillAWorkstationWhoseAnswerIsLost();
    ExpectToldStored(false);
    Program.LogIn("admin");
}

TEST_F(LostConnection, ASaveIsKeptInAPrivateFolderOfTheUsersOwnThatOthersCouldEnter)
{
    const QString folder = UserDataFolder() + "/Morvek";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
    KillAWorkstationWhoseAnswerIsLost();
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther), 0);
    ExpectToldStored(false);
    Program.LogIn("admin");
}

TEST_F(LostConnection, ASaveThatCannotBeKeptIsSaidSoAndSettledFromMemory)
{
    const QString folder = UserDataFolder() + "/Morvek";
    QDir(folder).removeRecursively();
    WriteFileBytes(folder, "a file in the folder's place");
    const std::shared_ptr<void> removal(nullptr, [&](void*) { QFile::remove(folder); });
    WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] {
            Dialogs.ExpectMessage("Запам'ятати цей запис до наступного запуску програми не вдалося (\"" + folder +
                                  "\" не є текою)");
        });
        ClickButton(card, "BtnCancel");
    });
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(LostConnection, AKeptSaveThatAnotherCopyOfTheProgramHasToldIsNotToldAgain)
{
    KillAWorkstationWhoseAnswerIsLost();
    // This copy reads what was kept when anybody logs in, and another copy, at the same computer, tells it to admin.
    Program.LogIn("operator");
    ASSERT_TRUE(QFile::remove(UserDataFolder() + "/Morvek/unanswered-saves.json"));
    Program.LogIn("admin");
    EXPECT_EQ(Dialogs.Messages, QStringList());
}

TEST_F(LostConnection, ALeftoverSaveIsToldOnlyToTheOperatorWhoMadeIt)
{
    WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] { ExpectWarnedMayBeStored(); });
        ClickButton(card, "BtnCancel");
    });
    // A branch's operator, at the same workstation and in the same database, learns nothing of it: not at login, not
    // at the program's end, not after a new start.
    Program.LogIn("operator");
    Program.End();
    Program.Start("operator");
    Program.LogOut();
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(LostConnection, AfterTheOperatorGaveTheLinkUpTheCardConnectsAgainAndSavesOnce)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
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
        PressOk(card, [] {});
    });
}

TEST_F(LostConnection, ALeftoverSaveIsToldOnlyInTheDatabaseItWentTo)
{
    WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] { ExpectWarnedMayBeStored(); });
        ClickButton(card, "BtnCancel");
    });
    // Another database of paths.ini has no such action-log entry, and would call the contract not stored.
    const QString port = QString::number(Proxy.GetPort());
    Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(CTestServer::Instance().GetPort()));
    Program.LogIn("admin");
    Program.LogOut();
    Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", port);
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(LostConnection, ADeletionWhoseAnswerWasLostIsToldAsDeletedOrNot)
{
    const struct {
        QString Name;
        bool Committed;
        QString Button;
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
        if (c.Button != "BtnReconnect") {
            Dialogs.ExpectMessage(c.Told + " (" + contract + ")");
            Program.LogIn("admin");
        }
        EXPECT_EQ(SqlInt("select dc_state from documents"), c.Committed ? DB_DC_STATE_DELETED : DB_DC_STATE_ACTIVE);
    }
}
