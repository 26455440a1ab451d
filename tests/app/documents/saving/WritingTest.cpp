/*
 * Stores, edits and deletes documents in a test database and compares the rows, log entries and
 * dialogs that result. A typical test builds a draft, stores it, reopens the row by its returned
 * id in some mode, changes the draft and stores it again. Tables and the action log are then read
 * with plain SQL, so the checks do not lean on the code that wrote them. Expected dialogs are
 * queued before the call that raises them, since that call blocks until they are answered.
 */
#include "app/data/Caches.h"
#include "app/data/DBDocuments.h"
#include "app/documents/saving/DocumentDeletion.h"
#include "platform/runtime/ScopeExit.h"
#include "support/appdata/AppData.h"
#include "support/drafts/Drafts.h"
#include "support/forms/Dialogs.h"

namespace {

// Fixed once at start-up, in the day.month.year form that the expected log texts carry.
const QString Today = FormatDateTime("dd.mm.yyyy", Date());

class Writing : public testing::Test {
protected:
    // Returns the full path so that a draft can name the file as its picture.
    QString Picture(const QString& name, const QByteArray& bytes)
    {
        WriteFileBytes(Data.GetProgramFolder() + name, bytes);
        return Data.GetProgramFolder() + name;
    }

    static QString LastLogEntry()
    {
        // The highest al_id is the newest entry. SqlText joins columns with a bar, so an entry
        // reads as action, document id and text, for example 5|12|text.
        return SqlText("select al_action, al_dc_id, al_log from action_log order by al_id desc limit 1");
    }

    static QString CurrentValuesOf(int dc_id)
    {
        // The price is rounded so that it compares as 2500, whatever decimals the column holds.
        return SqlText(QString("select dc_term_curr, dc_of_id_curr, round(dc_price_curr) from documents where dc_id=%1")
                           .arg(dc_id));
    }

    CAppData Data;
    CDialogs Dialogs;
};

} // namespace

TEST_F(Writing, AnEditReplacesPartiesAndUnhidesThoseThatChanged)
{
    CDocumentDraft first = NewContract();
    first.dbDocument.dc_number = "7";
    first.dbCustomers = {LegalPerson("Зникне"), LegalPerson("Зміниться"), LegalPerson("Лишиться")};
    const int id = Store(first).dc_id;
    // Marks all three stored parties as hidden for firm 1, so that the edit shows which marks
    // survive.
    Sql("insert into customer_hidden select cust_id, 1 from customers");

    CDocumentDraft edit = OpenStored(id, DEM_Edit);
    // The erase shifts the rest down: the party whose phone changes is now at index 0 and the
    // untouched one at index 1.
    edit.dbCustomers.erase(edit.dbCustomers.begin());
    edit.dbCustomers[0].cust_phone = "102";
    edit.dbCustomers.push_back(LegalPerson("Третій", DB_CUST_SIDE_THIRD));
    // A passport on a legal person must not reach the table; the expected row has an empty field
    // there.
    edit.dbCustomers.back().cust_passport = "лише для фізичних осіб";
    Store(edit);

    // The changed and the added party have no hidden mark (NULL). The untouched one keeps its mark
    // although its index moved from 2 to 1, so a new position alone does not count as a change.
    // Indexes start at 0 again for side 2.
    EXPECT_EQ(SqlRows("select cust_side, cust_index, cust_name, cust_passport, custh_of_id from customers "
                      "left join customer_hidden on custh_cust_id=cust_id order by 1, 2"),
              QStringList({"1|0|Зміниться||NULL", "1|1|Лишиться||1", "2|0|Третій||NULL"}));
    // Only the start is compared, because further lines about the parties may follow.
    EXPECT_TRUE(
        LastLogEntry().startsWith(QString("5|%1|Картка від %2 №7\nЗмінено кількість сторін").arg(id).arg(Today)))
        << LastLogEntry();
}

TEST_F(Writing, EDocumentsAreInsertedUpdatedAndRemovedWithTheirPictures)
{
    CDocumentDraft first = NewContract();
    for (const QString number : {"kept", "replaced", "cleared", "removed", "never"})
        AddEDocument(first, number, Picture(number, "old"));
    // Drops the fifth new document, "never", before it was ever stored; new rows carry negative
    // ids until then. Four rows are left to reopen.
    first.DeletedEDocIds = {-5};
    CDocumentDraft edit = OpenStored(Store(first).dc_id, DEM_Edit);
    ASSERT_EQ(edit.dbEDocuments.size(), 4u);

    // All four rows are marked as changed, so what happens to a picture depends on the file fields
    // set below and not on this mark.
    for (const CDBEDocument& row : edit.dbEDocuments)
        edit.ChangedEDocIds.insert(row.ed_id);
    // A temporary file alone does not replace a picture: no new file was chosen for row 0, so the
    // stored "old" must stay.
    edit.EDocTempFiles[0] = Picture("viewed", "spoilt by a viewer");
    edit.EDocExtParams[0] = "pages=2";
    // For a chosen file the bytes come from the temporary copy. The original path no longer has to
    // exist, and row 1 still ends up with "new".
    edit.EDocFiles[1] = "moved away since it was chosen";
    edit.EDocTempFiles[1] = Picture("copy", "new");
    // An empty file name clears the picture to NULL but keeps the row.
    edit.EDocFiles[2].clear();
    edit.DeletedEDocIds = {edit.dbEDocuments[3].ed_id};
    Store(edit);

    // The inner join also shows that each surviving row has its parameter: 2 from the edited text,
    // and the values equal to the numbers where nothing was edited. The removed document is gone
    // from the result.
    EXPECT_EQ(SqlRows("select ed_number, convert(ed_image, char), edep_param_value from edocs "
                      "join edoc_ext_params on edep_ed_id=ed_id order by ed_id"),
              QStringList({"kept|old|2", "replaced|new|replaced", "cleared|NULL|cleared"}));
    EXPECT_TRUE(LastLogEntry().endsWith("\nЗмінено перелік електронних документів\n"));
}

// The contract starts at term 30, firm 1 and price 1000. The first agreement changes term and
// firm, the second only the price, so the current values become 60|2|2500. Taking them back one at
// a time must undo just what each had brought.
TEST_F(Writing, AgreementsKeepTheContractsCurrentValuesUpToDate)
{
    const int id = Store(NewContract()).dc_id;
    CDocumentDraft agreement = NewAgreement(id, "1");
    agreement.dbDocument.dc_term = 60;
    agreement.dbDocument.dc_of_id = 2;
    const int firstId = Store(agreement).dc_id;
    // The entry for a new agreement is filed under the id of the contract, whereas the deletion
    // below is filed under the agreement's own id.
    EXPECT_EQ(LastLogEntry(), QString("8|%1|Картка від %2 №1 до договорувід тоді").arg(id).arg(Today));
    agreement = NewAgreement(id, "2");
    agreement.dbDocument.dc_price = 2500;
    const int secondId = Store(agreement).dc_id;
    EXPECT_EQ(CurrentValuesOf(id), "60|2|2500");

    // Editing the contract itself must not reset the current values to its own term, firm and
    // price.
    CDocumentDraft edit = OpenStored(id, DEM_Edit);
    edit.dbDocument.dc_comment = "не скасовує угод";
    Store(edit);
    EXPECT_EQ(CurrentValuesOf(id), "60|2|2500");

    Dialogs.ExpectMessage("видалити цей документ", IDYES);
    EXPECT_EQ(DeleteDocument(secondId), dcrSaved);
    // Without the second agreement the price falls back to the contract's 1000, while term and
    // firm still come from the first.
    EXPECT_EQ(CurrentValuesOf(id), "60|2|1000");
    EXPECT_EQ(LastLogEntry(), QString("11|%1|Видалення договору від %2 №2").arg(secondId).arg(Today));

    Store(OpenStored(firstId, DEM_Terminate));
    EXPECT_EQ(CurrentValuesOf(id), "30|1|1000");
}

TEST_F(Writing, AKindWithoutProjectsRegistersOnEverySave)
{
    Sql("update work_kinds set wk_ini='no_project=1\nafter_actions=print,mail' where wk_id=1");
    // The kind's settings are read from the caches, so they have to be loaded again after the
    // update.
    DBLoadCaches();
    CHeadlessCard card(NewProject());
    // The two dialogs come in this order: the generated number is confirmed first, then the
    // registration is announced.
    Dialogs.ExpectMessage("згенеровано автоматично", IDYES);
    Dialogs.ExpectMessage("Новий договір зареєстровано за номером ЗУ-01-0001/");
    ASSERT_EQ(card.Save(), saSaved);

    // The draft began as a project, yet the stored row must already be an active contract that
    // ends 30 days from today.
    const CDBDocument stored = DBLoadDocument(card.Draft.SavedDocumentId);
    EXPECT_EQ(stored.dc_state, DB_DC_STATE_ACTIVE);
    EXPECT_EQ(stored.dc_date_finish_curr, Date() + 30);
    EXPECT_EQ(card.Draft.AfterActions, "print,mail");
    EXPECT_EQ(LastLogEntry(),
              QString("4|%1|Створення нового договору від %2 №%3").arg(stored.dc_id).arg(Today, stored.dc_number));
}

TEST_F(Writing, AnEditThatChangesNothingWritesNothing)
{
    CHeadlessCard card(OpenStored(Store(NewContract()).dc_id, DEM_Edit));
    const QString before = LastLogEntry();
    EXPECT_EQ(card.Save(), saNothing);
    EXPECT_EQ(LastLogEntry(), before);
}

// A failed write must roll back everything, including the number generated for the contract, and
// the card must stay open for another try.
TEST_F(Writing, APictureThatCannotBeStoredLeavesTheCardOpenAndNoTrace)
{
    Sql("set global max_allowed_packet=1048576");
    // The limit is global to the server, so it is put back even when an assertion ends the test
    // early.
    const CScopeExit restore([] { Sql("set global max_allowed_packet=default"); });
    // A new global limit holds only for sessions opened after it was set, hence the login at this
    // point.
    Data.LogIn("admin");
    // The first picture has 2,097,152 bytes, twice the packet limit of 1,048,576; the second
    // cannot be read at all.
    const std::pair<QString, QString> cases[] = {
        {Picture("huge", QByteArray(2 << 20, 'x')), "Файл електронного документу завеликий"},
        {"/no/such/file", "Невідома помилка обробки бази. Запис припинено.\n"}};
    for (const auto& [path, message] : cases) {
        CHeadlessCard card(NewContract());
        AddEDocument(card.Draft, "1", path);
        Dialogs.ExpectMessage("Продовжувати?", IDYES);
        Dialogs.ExpectMessage(message);
        EXPECT_EQ(card.Save(), saStay);
        EXPECT_TRUE(Dialogs.Messages.last().startsWith(message));
        // "union all" keeps both zero counts as separate rows; a plain union would merge them into
        // one.
        EXPECT_EQ(SqlText("select count(*) from documents union all select count(*) from document_number_generators"),
                  "0\n0");
    }
}

TEST_F(Writing, ADeletedProjectLeavesOnlyItsLogTexts)
{
    CDocumentDraft project = NewProject();
    AddEDocument(project, "1");
    const int id = Store(project).dc_id;
    // Gives customer_hidden a row, so that its count of zero below proves a removal.
    Sql("insert into customer_hidden select cust_id, 1 from customers");

    // No answer is given here, which leaves the question declined and the project in place for the
    // second attempt.
    Dialogs.ExpectMessage("До проекту приєднано електронні документи.\nВи напевне бажаєте видалити цей проект?\n"
                          "Відновити його в базі буде неможливо.");
    EXPECT_EQ(DeleteDocument(id), dcrCancelled);
    Dialogs.ExpectMessage("видалити цей проект", IDYES);
    EXPECT_EQ(DeleteDocument(id), dcrSaved);

    for (const QString table :
         {"documents", "customers", "customer_hidden", "document_ext_params", "edocs", "edoc_ext_params"})
        EXPECT_EQ(SqlInt("select count(*) from " + table), 0) << table;
    // The log texts outlive the project, but their document id becomes NULL because the row they
    // pointed to is gone.
    EXPECT_EQ(SqlRows("select al_action, al_dc_id, al_log from action_log where al_action>3 order by al_id"),
              QStringList({"6|NULL|Картка\nЗмінено перелік електронних документів\n", "10|NULL|Видалення проекту"}));
    EXPECT_EQ(MessageRaisedBy([&] { DeleteDocument(id); }), "Документ відсутній в базі");
}

// Unlike a project, a contract is only marked as deleted: state 5 is set and its parties and
// electronic documents stay.
TEST_F(Writing, ADeletedContractKeepsItsRows)
{
    CDocumentDraft contract = NewContract();
    AddEDocument(contract, "1");
    const int id = Store(contract).dc_id;
    Store(NewAgreement(id, "1"));
    Store(OpenStored(id, DEM_Complete));

    Data.LogIn("viewer");
    EXPECT_EQ(MessageRaisedBy([&] { DeleteDocument(id); }), "Ви не маєте права на цю дію з вибраним документом");
    Data.LogIn("admin");
    // The question lists each circumstance that applies before it asks: attached documents,
    // agreements, and the completed state.
    Dialogs.ExpectMessage("До договору приєднано електронні документи.\nДо договору приєднано додаткові угоди.\n"
                          "Договір встановлено виконаним.\nВи напевне бажаєте видалити цей документ?\n"
                          "Будь-які подальші дії із ним будуть недоступні.",
                          IDYES);
    EXPECT_EQ(DeleteDocument(id), dcrSaved);

    // The inner joins give a row only while the contract still has a party and an electronic
    // document.
    EXPECT_EQ(SqlText("select dc_state from documents join customers on cust_dc_id=dc_id join edocs on ed_dc_id=dc_id"),
              "5");
    EXPECT_EQ(MessageRaisedBy([&] { DeleteDocument(id); }), "Документ вже є видаленим");
}

TEST_F(Writing, AProjectRegisteredDuringTheQuestionIsNotErased)
{
    const int id = Store(NewProject()).dc_id;
    // While the question is open the project is registered, as another user might do, and only
    // then is Yes clicked. The deletion must notice the change and leave the row.
    Dialogs.Expect("MessageBox", [&](QDialog& question) {
        Store(OpenStored(id, DEM_Edit), true);
        ClickButton(question, "BtnYes");
    });
    Dialogs.ExpectMessage("змінено іншим користувачем");
    EXPECT_EQ(DeleteDocument(id), dcrDeleteFailed);
    EXPECT_EQ(SqlText("select dc_state from documents"), "2");
}
