#include "CommonForms/DBMessageFrm.h"
#include "app/data/DBDocuments.h"
#include "app/data/Login.h"
#include "app/data/Sql.h"
#include "app/documents/saving/Conflicts.h"
#include "app/documents/saving/DocumentDeletion.h"
#include "platform/mysql/UnifiedDBException.h"
#include "support/appdata/AppData.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"
#include "support/forms/Dialogs.h"

#include <QLabel>
#include <QThread>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

/// Starts `work` in that many processes, each on a connection of its own, all starting together. On a cluster the
/// workstations are spread over its nodes.
class CWorkstations {
public:
    CWorkstations(int count, const std::function<int(int index)>& work)
    {
        int gate[2];
        EXPECT_EQ(pipe(gate), 0);
        const CTestServer& server = CTestServer::Instance();
        const CConnectionParams params = DBDM->MainDatabase.Params;
        for (int index = 0; index < count; ++index) {
            if (const pid_t child = fork(); child != 0) {
                FChildren.push_back(child);
                continue;
            }
            // A child leaves by _exit: its destructors would close the parent's connections and stop its server.
            try {
                close(gate[1]);
                TDBDM own;
                own.MainDatabase.Params = params;
                own.MainDatabase.Params.Port = server.GetNodePort(index % server.GetNodeCount());
                own.MainDatabase.Open();
                // A node applies what the others commit a little later: this one starts from what the test has written.
                own.MainDatabase.ExecSQL("set session wsrep_sync_wait=1");
                own.MainDatabase.ExecSQL("select count(*) from documents");
                own.MainDatabase.ExecSQL("set session wsrep_sync_wait=0");
                char nothing;
                _exit(read(gate[0], &nothing, 1) == 0 ? work(index) : 0);
            } catch (const std::exception& error) {
                fprintf(stderr, "workstation %d: %s\n", index, error.what());
                abort();
            }
        }
        close(gate[0]);
        close(gate[1]);
    }
    CWorkstations(const CWorkstations&) = delete;
    CWorkstations& operator=(const CWorkstations&) = delete;

    /// Returns the sum of their results.
    int Wait()
    {
        int sum = 0;
        for (const pid_t child : std::exchange(FChildren, {})) {
            int status = 0;
            EXPECT_TRUE(waitpid(child, &status, 0) == child && WIFEXITED(status));
            sum += WEXITSTATUS(status);
        }
        return sum;
    }
    ~CWorkstations() { Wait(); }

private:
    std::vector<pid_t> FChildren;
};

int RunWorkstations(int count, const std::function<int(int index)>& work)
{
    return CWorkstations(count, work).Wait();
}

/// What became of a save that can be refused.
enum TOutcome { Stored, Refused, Failed };

/// Stores the draft, or tells why not: a refusal with `expected`, or another failure, which is printed.
TOutcome TryStore(const CDocumentDraft& draft, const QString& expected)
{
    QString message;
    try {
        Store(draft);
        return Stored;
    } catch (const CMessException& error) {
        if (error.Message == expected)
            return Refused;
        message = error.Message;
    } catch (const EUnifiedDBException& error) {
        message = QString("%1: %2").arg(error.GetErrorCode()).arg(error.Message);
    }
    fprintf(stderr, "%s\n", qPrintable(message));
    return Failed;
}

/// Each workstation stores 50 contracts, and says how many of them were refused.
void NumberContracts()
{
    CAppData data;
    constexpr int contractsEach = 50;
    const int refused = RunWorkstations(8, [](int) {
        int failures = 0;
        for (int i = 0; i < contractsEach; ++i)
            failures += TryStore(NewContract(), {}) != Stored;
        return failures;
    });
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(SqlText("select count(*), count(distinct dc_number), max(substr(dc_number, 7, 4)) from documents"),
              "400|400|0400");
}

/// Every workstation at once, over and over: the first edit of a contract is stored and the others are told that
/// the contract has changed; of one number and date, one contract is stored and the others are told of it.
void EditTogether()
{
    CAppData data;
    for (int round = 0; round < 5; ++round) {
        CDocumentDraft edit = OpenStored(Store(NewContract()).dc_id, DEM_Edit);
        const int outcomes = RunWorkstations(8, [&](int index) {
            edit.dbDocument.dc_comment = QString::number(index);
            return 1 << 3 * TryStore(edit, ConcurrentChangeMessage);
        });
        EXPECT_EQ(outcomes, 1 << 3 * Stored | 7 << 3 * Refused) << "round " << round;

        CDocumentDraft numbered = NewContract();
        numbered.dbDocument.dc_number = QString::number(13 + round);
        const QString duplicate = "В базі вже зареєстровано документ з таким номером та датою";
        EXPECT_EQ(RunWorkstations(8, [&](int) { return 1 << 3 * TryStore(numbered, duplicate); }),
                  1 << 3 * Stored | 7 << 3 * Refused)
            << "round " << round;
    }
    EXPECT_EQ(SqlInt("select count(*) from action_log where al_action=5"), 5);
}

/// Another workstation in the middle of a save: it holds the documents' lock until it ends, or until a while after
/// Release.
class CSavingElsewhere {
public:
    explicit CSavingElsewhere(int node = 0)
        : FConnection(std::make_unique<TDBConnection>(CTestServer::Instance().Params(TestDatabaseName)))
    {
        FConnection->Params.Port = CTestServer::Instance().GetNodePort(node);
        FConnection->Open();
        // On a cluster another node's commit takes the lock from a node's own transactions.
        for (bool locked = false; !locked;) {
            try {
                FConnection->ExecSQL("begin");
                FConnection->ExecSQL("select * from sys_defines where sdf_name='DISABLE_DOCUMENT_IMAGES' for update");
                locked = true;
            } catch (const EUnifiedDBException& error) {
                if (!error.IsLockConflict())
                    throw;
            }
        }
    }
    ~CSavingElsewhere()
    {
        if (FThread.joinable())
            FThread.join();
        else
            FConnection->ExecSQL("rollback");
    }
    CSavingElsewhere(const CSavingElsewhere&) = delete;
    CSavingElsewhere& operator=(const CSavingElsewhere&) = delete;

    void Release(int afterMs)
    {
        FThread = std::thread([this, afterMs] {
            QThread::msleep(afterMs);
            try {
                FConnection->ExecSQL("rollback");
            } catch (const EUnifiedDBException&) {
                // On a cluster another node's commit may have ended the transaction first.
            }
        });
    }

private:
    std::unique_ptr<TDBConnection> FConnection;
    std::thread FThread;
};

/// Seven workstations save contracts one after another until the test is over, and say how many failed.
class CSavingHard {
public:
    CSavingHard()
    {
        EXPECT_EQ(pipe(FStop), 0);
        FWorkstations.emplace(7, [this](int) {
            close(FStop[1]);
            int failures = 0;
            for (pollfd stop{.fd = FStop[0], .events = POLLIN, .revents = 0}; poll(&stop, 1, 0) == 0;)
                failures += TryStore(NewContract(), {}) != Stored;
            return std::min(failures, 30);
        });
        close(FStop[0]);
    }
    CSavingHard(const CSavingHard&) = delete;
    CSavingHard& operator=(const CSavingHard&) = delete;
    ~CSavingHard() { Stop(); }

    int Stop()
    {
        if (FStop[1] >= 0)
            close(std::exchange(FStop[1], -1));
        return FWorkstations->Wait();
    }

private:
    int FStop[2] = {-1, -1};
    std::optional<CWorkstations> FWorkstations;
};

/// The answer to a save's commit is lost while the other workstations save hard, and the operator reconnects, on a
/// cluster to another node, where a workstation in the middle of a save keeps the documents' lock longer than the
/// server lets a lock be waited for. Asked whether the save was stored, that server refuses for the lock, or for the
/// others' commits: the question is put again until it is answered, and the answer is true. On one server the commit
/// was carried out; a cluster may have refused it for another node's commit, and the card then saves anew.
void LearnTheOutcomeWhileOthersSave()
{
    CAppData data;
    CDialogs dialogs;
    const CTestServer& server = CTestServer::Instance();
    const int asked = server.GetNodeCount() - 1;
    // Before the proxy's links, which a workstation would otherwise hold open after the proxy cut them.
    CSavingHard others;
    CCuttingProxy proxy(server.GetPort());
    data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(proxy.GetPort()));
    data.LogIn("admin");
    TDBConnection askedNode(server.Params(TestDatabaseName));
    askedNode.Params.Port = server.GetNodePort(asked);
    askedNode.Open();
    // For the connections made from now on.
    askedNode.ExecSQL("set global innodb_lock_wait_timeout=1");
    const std::shared_ptr<void> restore(
        nullptr, [&](void*) { askedNode.ExecSQL("set global innodb_lock_wait_timeout=default"); });

    const auto answer = [](QDialog& box) { ClickButton(box, box.findChild<QWidget*>("BtnYes") ? "BtnYes" : "BtnOk"); };
    for (int round = 0; round < 3 && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(round);
        CHeadlessCard card(NewContract());
        card.Draft.dbDocument.dc_comment = "round " + QString::number(round);
        proxy.CutAfterCommit();
        dialogs.ExpectMessage("Продовжувати?", IDYES);
        dialogs.Expect<TDBMessageForm>([](TDBMessageForm& form) { form.reject(); });
        ASSERT_EQ(card.Save(), saStay);
        ASSERT_TRUE(proxy.TakeCut());

        DBDM->MainDatabase.Params.Port = server.GetNodePort(asked);
        DBReconnect();
        CSavingElsewhere elsewhere(asked);
        elsewhere.Release(1500);
        // Told that it was stored, and its number; or asked again, and then told the number.
        dialogs.Expect("MessageBox", answer);
        dialogs.ExpectMessage("Новий договір зареєстровано за номером");
        EXPECT_EQ(card.Save(), saSaved);
        const QString told = dialogs.Messages.at(dialogs.Messages.size() - 2);
        if (server.GetNodeCount() == 1 || !told.contains("Продовжувати?")) {
            EXPECT_TRUE(told.startsWith("Попередня спроба запису виявилася успішною")) << told;
        }
        EXPECT_EQ(SqlInt("select count(*) from documents where dc_comment='" + card.Draft.dbDocument.dc_comment + "'"),
                  1);
        DBDM->MainDatabase.Params.Port = proxy.GetPort();
        DBReconnect();
    }
    EXPECT_EQ(others.Stop(), 0);
    EXPECT_EQ(SqlText("select count(*) = count(distinct dc_number), count(*) > 7 from documents"), "1|1");
}

} // namespace

TEST(Workstations, NeverGetTheSameNumber)
{
    NumberContracts();
}

TEST(Workstations, OfSimultaneousEditsOrEqualNumbersOnlyOneIsStored)
{
    EditTogether();
}

TEST(WorkstationsOnCluster, NeverGetTheSameNumberNorAnErrorOfTheServer)
{
    ASSERT_EQ(CTestServer::Instance().RunSql("select variable_value from information_schema.global_status "
                                             "where variable_name='wsrep_cluster_size'"),
              "3\n");
    NumberContracts();
}

TEST(WorkstationsOnCluster, OfSimultaneousEditsOrEqualNumbersOnlyOneIsStored)
{
    EditTogether();
}

TEST(Workstations, LearnTheOutcomeOfALostAnswerWhileOthersSave)
{
    LearnTheOutcomeWhileOthersSave();
}

TEST(WorkstationsOnCluster, LearnTheOutcomeOfALostAnswerOnAnotherNodeWhileOthersSave)
{
    LearnTheOutcomeWhileOthersSave();
}

TEST(Workstations, ASaveOrDeletionRefusedForAnothersLockIsRunAgain)
{
    CAppData data;
    CDialogs dialogs;
    // Every wait for a lock is refused at once.
    DBExecute("set innodb_lock_wait_timeout=0");
    const int id = Store(NewContract()).dc_id;
    {
        CSavingElsewhere other;
        other.Release(300);
        dialogs.ExpectMessage("видалити цей документ", IDYES);
        EXPECT_EQ(DeleteDocument(id), dcrSaved);
    }
    CHeadlessCard card(NewContract());
    {
        CSavingElsewhere other;
        other.Release(300);
        dialogs.ExpectMessage("Продовжувати?", IDYES);
        dialogs.ExpectMessage("Новий договір зареєстровано за номером ЗУ-01-0002/");
        EXPECT_EQ(card.Save(), saSaved);
    }
    EXPECT_EQ(SqlText("select dc_state from documents order by dc_id"), "5\n2");
}

TEST(Workstations, ASaveLockedOutToTheEndIsRefusedAsDataThatAnotherIsChanging)
{
    CAppData data;
    CDialogs dialogs;
    DBExecute("set innodb_lock_wait_timeout=0");
    CHeadlessCard card(NewContract());
    {
        CSavingElsewhere other;
        dialogs.ExpectMessage("Продовжувати?", IDYES);
        dialogs.Expect<TDBMessageForm>([](TDBMessageForm& form) {
            const QList<QLabel*> labels = form.findChildren<QLabel*>();
            EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
                return label->text() == "Ці дані саме змінює інший оператор. Спробуйте ще раз.";
            }));
            form.reject();
        });
        EXPECT_EQ(card.Save(), saStay);
    }
    EXPECT_EQ(SqlInt("select count(*) from documents"), 0);
    dialogs.ExpectMessage("Продовжувати?", IDYES);
    dialogs.ExpectMessage("Новий договір зареєстровано за номером ЗУ-01-0001/");
    EXPECT_EQ(card.Save(), saSaved);
}

TEST(Workstations, WhatAnotherStoredMeanwhileRefusesTheTransaction)
{
    using TOpen = CDocumentDraft (*)(int contract, int agreement);
    const TOpen editContract = [](int contract, int) {
        CDocumentDraft draft = OpenStored(contract, DEM_Edit);
        draft.ChangedEDocIds = {draft.dbEDocuments[0].ed_id};
        return draft;
    };
    const TOpen addAgreement = [](int contract, int) { return NewAgreement(contract, "2"); };
    const TOpen renumberAgreement = [](int, int agreement) {
        CDocumentDraft draft = OpenStored(agreement, DEM_Edit);
        draft.dbDocument.dc_number = "2";
        return draft;
    };
    const QString rival = "insert into documents (dc_kind, dc_state, dc_u_id, dc_number, dc_date) "
                          "values (2, 2, 1, '2', curdate())";
    const QString duplicate = "Угода з таким номером та датою вже існує в базі";
    const std::tuple<TOpen, QString, QString> cases[] = {
        {editContract, "update documents set dc_state=4 where dc_kind=1", ConcurrentChangeMessage},
        {editContract, "update customers set cust_email='a@b'", ConcurrentChangeMessage},
        {editContract, "update document_ext_params set dep_param_value='6'", ConcurrentChangeMessage},
        {editContract, "delete from edocs", ConcurrentChangeMessage},
        {editContract, "update documents set dc_price=5 where dc_kind=2", "<nothing raised>"},
        {addAgreement, "update documents set dc_state=5 where dc_kind=1", ConcurrentChangeMessage},
        {addAgreement, "update documents set dc_of_id=2 where dc_kind=2", ConcurrentChangeMessage},
        {addAgreement, "update documents set dc_comment='можна'", "<nothing raised>"},
        {addAgreement, rival, duplicate},
        {renumberAgreement, rival, duplicate},
    };
    for (const auto& [open, statement, message] : cases) {
        CAppData data;
        CDocumentDraft contract = NewContract();
        AddEDocument(contract, "1");
        contract.EDocExtParams[0].clear();
        const int id = Store(contract).dc_id;
        const CDocumentDraft draft = open(id, Store(NewAgreement(id, "1")).dc_id);
        Sql(statement);
        EXPECT_EQ(MessageRaisedBy([&] { Store(draft); }), message) << statement;
    }
}

TEST(Workstations, TheSecondOfTwoEditsIsRefusedBeforeOrAfterItsQuestions)
{
    CAppData data;
    CDialogs dialogs;
    const int id = Store(NewContract()).dc_id;
    CHeadlessCard completion(OpenStored(id, DEM_Complete)), edit(OpenStored(id, DEM_Edit));
    edit.Draft.dbDocument.dc_comment = "запізно";

    dialogs.Expect("MessageBox", [&](QDialog& question) {
        Store(OpenStored(id, DEM_Terminate));
        ClickButton(question, "BtnYes");
    });
    dialogs.ExpectMessage("Вибраний документ було змінено іншим користувачем.\nПродовження роботи неможливо");
    EXPECT_EQ(completion.Save(), saNothing);
    dialogs.ExpectMessage("змінено іншим користувачем");
    EXPECT_EQ(edit.Save(), saNothing);
    EXPECT_EQ(SqlText("select dc_state, dc_comment from documents"), "4|NULL");

    DBLogout();
    dialogs.ExpectMessage("Було відключення від бази.\nПродовження роботи неможливо");
    EXPECT_EQ(edit.Save(), saNothing);
}
