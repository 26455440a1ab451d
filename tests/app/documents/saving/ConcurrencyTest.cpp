#include "CommonForms/DBMessageFrm.h"
#include "app/data/DBDocuments.h"
#include "app/data/Sql.h"
#include "app/documents/saving/Conflicts.h"
#include "app/documents/saving/DocumentDeletion.h"
#include "platform/mysql/UnifiedDBException.h"
#include "support/appdata/AppData.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"
#include "support/forms/Dialogs.h"

#include <QLabel>
#include <QThread>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

/// Runs `work` in that many processes, each on a connection of its own, all starting together. Returns the sum of
/// their results. On a cluster the workstations are spread over its nodes.
int RunWorkstations(int count, const std::function<int(int index)>& work)
{
    int gate[2];
    EXPECT_EQ(pipe(gate), 0);
    const CTestServer& server = CTestServer::Instance();
    const CConnectionParams params = DBDM->MainDatabase.Params;
    std::vector<pid_t> children;
    for (int index = 0; index < count; ++index) {
        if (const pid_t child = fork(); child != 0) {
            children.push_back(child);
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
    int sum = 0;
    for (const pid_t child : children) {
        int status = 0;
        EXPECT_TRUE(waitpid(child, &status, 0) == child && WIFEXITED(status));
        sum += WEXITSTATUS(status);
    }
    return sum;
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
    CSavingElsewhere() : FConnection(CTestServer::Instance().Connect(TestDatabaseName))
    {
        FConnection->ExecSQL("begin");
        FConnection->ExecSQL("select * from sys_defines where sdf_name='DISABLE_DOCUMENT_IMAGES' for update");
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
            FConnection->ExecSQL("rollback");
        });
    }

private:
    std::unique_ptr<TDBConnection> FConnection;
    std::thread FThread;
};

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
