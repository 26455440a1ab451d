#include "app/data/DBDocuments.h"
#include "app/documents/saving/Conflicts.h"
#include "support/appdata/AppData.h"
#include "support/drafts/Drafts.h"
#include "support/forms/Dialogs.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Runs `work` in that many processes, each on a connection of its own, all starting together. Returns the sum of
/// their results.
int RunWorkstations(int count, const std::function<int(int index)>& work)
{
    int gate[2];
    EXPECT_EQ(pipe(gate), 0);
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
            own.MainDatabase.Open();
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

bool TryStore(const CDocumentDraft& draft)
{
    try {
        Store(draft);
        return true;
    } catch (const CMessException&) {
        return false;
    }
}

} // namespace

TEST(Workstations, NeverGetTheSameNumber)
{
    CAppData data;
    constexpr int contractsEach = 50;
    const int saved = RunWorkstations(8, [](int) {
        for (int i = 0; i < contractsEach; ++i)
            Store(NewContract());
        return contractsEach;
    });
    EXPECT_EQ(saved, 400);
    EXPECT_EQ(SqlText("select count(*), count(distinct dc_number), max(substr(dc_number, 7, 4)) from documents"),
              "400|400|0400");
}

TEST(Workstations, OfSimultaneousEditsOrEqualNumbersOnlyOneIsStored)
{
    CAppData data;
    CDocumentDraft edit = OpenStored(Store(NewContract()).dc_id, DEM_Edit);
    EXPECT_EQ(RunWorkstations(8,
                              [&](int index) {
                                  edit.dbDocument.dc_comment = QString::number(index);
                                  return TryStore(edit);
                              }),
              1);
    EXPECT_EQ(SqlInt("select count(*) from action_log where al_action=5"), 1);

    CDocumentDraft numbered = NewContract();
    numbered.dbDocument.dc_number = "13";
    EXPECT_EQ(RunWorkstations(8, [&](int) { return TryStore(numbered); }), 1);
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
