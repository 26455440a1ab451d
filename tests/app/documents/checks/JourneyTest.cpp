/*
 * Takes contracts, projects and additional agreements through creation, editing, registration,
 * cancellation and deletion, and compares the outcome with direct SQL reads. A case prepares rows
 * in the test database, queues the answers to the dialogs it expects, then opens a card whose
 * lambda does the typing and clicking. The queueing comes first because a dialog is raised inside
 * the very click or opening that causes it. Several cases hand a document on from one card to the
 * next, so their steps depend on their order. SQL results are compared as text, with a bar between
 * columns and a line break between rows.
 */
#include "CardSaving.h"
#include "platform/runtime/Numbers.h"
#include "support/appdata/TestDatabase.h"
#include "support/card/TestCard.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"

#include <QCryptographicHash>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QString Today = FormatDateTime("dd.mm.yyyy", Date());

/// Complete enough to pass every check of a registered contract.
CDocumentDraft SignedContract()
{
    CDocumentDraft draft = NewContract();
    draft.dbDocument.dc_ord_id = 1;
    return draft;
}

/// Each case works the real card and then reads what it left in the database.
class CardJourney : public CardSaving {
protected:
    // Gives lower-case hex, the form in which the server's md5() answers, so a file and a stored
    // blob can be compared as strings.
    static QByteArray Md5(const QByteArray& bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    }

    // The highest al_id is the newest entry, so this must be read before another card logs
    // something. A null document id turns into 'none', which keeps it visible in the joined text.
    static QString LastLogEntry()
    {
        return SqlText(
            "select al_action, ifnull(al_dc_id, 'none'), al_log from action_log order by al_id desc limit 1");
    }

    // The columns text goes into the statement as it is, so expressions such as ifnull(...) work
    // too. It must hold no %1-like marker, since the second arg would fill that as well.
    static QString Row(int dc_id, const QString& columns)
    {
        return SqlText(QString("select %1 from documents where dc_id=%2").arg(columns).arg(dc_id));
    }

    /// A deletion shows no card, only its question.
    static DocumentCardResult Delete(int dc_id)
    {
        // The question comes up within ShowDocument, so the caller has to queue its answer before
        // calling this.
        TInfoDocumentForm card;
        return card.ShowDocument(dc_id, DEM_Delete);
    }
};

} // namespace

TEST_F(CardJourney, ANewContractGetsTwoPartiesParametersThatSetThePriceAndAPdf)
{
    CTestServer::Instance().RunSqlFile(SourcePath("db/demo/35-appraisal.sql"), TestDatabaseName);
    Program.LogIn("admin");
    const QString pdf = MakePdf("scan.pdf", "Скан-копія");

    // Queued outside the lambda because the kind is asked for while the card opens, before the
    // lambda gets to run.
    Dialogs.ExpectChoice("Оцінка майна");
    const CCardRun run = RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        // The kind's parameters start at 100 square metres at 25.
        EXPECT_EQ(card.dbDocument.dc_price, 2500);
        FillContract(card, Dialogs);
        // The company filled in after this tick is the one read back below as side 2.
        Click(Find(&card, "ThreeSidesChk"));
        FillCompany(card, "ТОВ Платник");
        AddEDocument(card, Dialogs, "Скан-копія договору", "", pdf);

        TurnTo(card, "ParamsTabSheet");
        // A cleared area reads as the null number, which is no area either.
        for (const char* area : {"0", ""}) {
            Enter(card, "area", area);
            Dialogs.ExpectMessage("Для оцінки майна вкажіть площу об'єкта");
            // A refused save must leave the card open, since the following steps go on typing into
            // it. An ASSERT inside the lambda leaves only the lambda, not the whole test.
            ClickButton(card, "BtnOk");
            ASSERT_TRUE(card.isVisible()) << area;
        }
        // Two passes of the loop give one message each; a third would mean that saving went on
        // after the script had refused.
        EXPECT_EQ(Dialogs.Messages.size(), 2) << "the saver adds nothing to the script's own message";

        // The price follows the area at once, before any save: 60 at the unchanged rate of 25
        // gives 1500 in place of 2500.
        Enter(card, "area", "60");
        EXPECT_EQ(card.dbDocument.dc_price, 1500);
        EXPECT_EQ(TextOf(card, "PriceEdit"), "1500,00");
        SaveNewContract(card, Dialogs);
    });
    // Everything below looks rows up by the saved id, so the test stops here if there is none.
    ASSERT_EQ(run.Result, dcrSaved);

    const int id = run.SavedDocumentId;
    // With no agreement on the contract, its current price equals its own, 1500 both times. The
    // number ends with the last two digits of the year, cut from Today.
    EXPECT_EQ(Row(id, "dc_kind, dc_state, dc_number, dc_wk_id, dc_price, dc_price_curr, dc_term_curr, dc_of_id_curr"),
              "1|2|ОЦ-01-0001/" + Today.right(2) + "|4|1500|1500|30|1");
    EXPECT_EQ(SqlRows(QString("select cust_side, cust_index, cust_name from customers where cust_dc_id=%1 "
                              "order by cust_side")
                          .arg(id)),
              QStringList({"1|0|ТОВ Ромашка", "2|0|ТОВ Платник"}));
    // Ordering by dep_id inside group_concat makes the joined text predictable, with area before
    // rate.
    EXPECT_EQ(SqlText(QString("select group_concat(concat(dep_param_name, '=', dep_param_value) order by dep_id) "
                              "from document_ext_params where dep_dc_id=%1")
                          .arg(id)),
              "area=60,rate=25");
    EXPECT_EQ(SqlText(QString("select ed_kind, md5(ed_image) from edocs where ed_dc_id=%1").arg(id)),
              "1|" + Md5(ReadFileBytes(pdf)));
    // The first arg fills %1, which leaves %2 and %3 for the pair. The second line of the entry is
    // there because a PDF was attached; a contract saved without one logs the first line only.
    EXPECT_EQ(LastLogEntry(), QString("4|%1|Створення нового договору від %2 №%3\nЗмінено перелік електронних "
                                      "документів\n")
                                  .arg(id)
                                  .arg(Today, Row(id, "dc_number")));
}

TEST_F(CardJourney, AnAppraisalProjectStoredWithoutAnAreaIsNotRegistered)
{
    CTestServer::Instance().RunSqlFile(SourcePath("db/demo/35-appraisal.sql"), TestDatabaseName);
    CDocumentDraft project = NewProject();
    project.dbDocument.dc_wk_id = 4;
    project.dbDocument.dc_ord_id = 1;
    // The area is present but empty, which differs from a parameter that is missing: the card has
    // to show the empty value rather than fill in a default.
    project.ExtParamsText = "area=\r\nrate=25\r\n";
    const int id = Store(project).dc_id;
    Program.LogIn("admin");

    RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(TextOf(card, "area"), "") << "not the kind's initial area";
        Dialogs.ExpectMessage("Для оцінки майна вкажіть площу об'єкта");
        ClickButton(card, "BtnRegDogovor");
        EXPECT_TRUE(card.isVisible());
        // The refused registration leaves the card open, so it has to be closed here for RunCard
        // to return.
        ClickButton(card, "BtnCancel");
    });
    // The single message is the refusal; cancelling afterwards asks nothing.
    EXPECT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Row(id, "dc_state"), "1") << "still a project";
}

TEST_F(CardJourney, AnAppraisalPricedBeforeItsRuleKeepsItsPriceInAnEditCard)
{
    std::vector<int> ids;
    for (const double price : {1500.60, 1550.0}) {
        CDocumentDraft contract = SignedContract();
        contract.dbDocument.dc_wk_id = 4;
        contract.dbDocument.dc_price = price;
        // Stored without parameters, so that the script run after the loop is what supplies them.
        // Running it earlier would defeat the case.
        contract.ExtParamsText.clear();
        ids.push_back(Store(contract).dc_id);
    }
    // The demo gives the contracts already stored their area and rate.
    CTestServer::Instance().RunSqlFile(SourcePath("db/demo/35-appraisal.sql"), TestDatabaseName);
    Program.LogIn("admin");

    for (const int id : ids) {
        // Read back as text before the card opens, so both sides of the later comparison have the
        // database's own formatting and no floating-point rounding comes in.
        const QString price = Row(id, "dc_price");
        const int result = WithCard(id, DEM_Edit, [&](TInfoDocumentForm& card) {
            // Showing the parameters must not by itself recalculate the price, nor count as a
            // change to be saved.
            TurnTo(card, "ParamsTabSheet");
            ClickButton(card, "BtnOk");
        });
        EXPECT_EQ(result, dcrClosedBySaver) << price << ": nothing was changed";
        EXPECT_EQ(Row(id, "dc_price"), price);
    }
}

TEST_F(CardJourney, AProjectIsSavedThenEditedThenRegistered)
{
    Dialogs.ExpectChoice("Землеустрій");
    const CCardRun created = RunCard(Dialogs, DB_NULL_INT, DEM_New_Project, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(card.windowTitle(), "Створення нового проекту");
        // The edit is looked up from the page now shown, not from the card, so the name goes to
        // the party on that page.
        Enter(*Find<QTabWidget>(&card, "CustomerPages")->currentWidget(), "CustNameEdit", "ТОВ Може бути");
        ClickButton(card, "BtnOk");
    });
    ASSERT_EQ(created.Result, dcrSaved);
    const int id = created.SavedDocumentId;
    // A project has an empty number but a null date, hence nothing between the bars and then
    // 'none'.
    EXPECT_EQ(Row(id, "dc_state, dc_number, ifnull(dc_date, 'none')"), "1||none");
    EXPECT_EQ(LastLogEntry(), QString("6|%1|Створення нового проекту").arg(id));

    const CCardRun edited = RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        Enter(card, "CommentMemo", "узгодити ціну");
        ClickButton(card, "BtnOk");
    });
    EXPECT_EQ(edited.Result, dcrSaved);
    EXPECT_EQ(LastLogEntry(), QString("7|%1|Виправлення проекту\nЗмінено коментар\n").arg(id));

    // Registration uses the ordinary edit mode; the button passed to SaveNewContract is what makes
    // a contract of the project.
    const CCardRun registered = RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        FillContract(card, Dialogs);
        SaveNewContract(card, Dialogs, "BtnRegDogovor");
    });
    EXPECT_EQ(registered.Result, dcrSaved);
    // The state goes from 1 to 2 and the date is set only now, while the comment from the earlier
    // edit survives.
    EXPECT_EQ(Row(id, "dc_state, dc_date, dc_comment, dc_term_curr, dc_price_curr"),
              "2|" + Today + "|узгодити ціну|30|1000");
    // Registering a project is logged under action 4 with the same words as a contract created
    // directly, not as an edit, which is action 7.
    EXPECT_EQ(LastLogEntry(),
              QString("4|%1|Створення нового договору від %2 №%3").arg(id).arg(Today, Row(id, "dc_number")));
}

TEST_F(CardJourney, AnAgreementChangesTermPriceAndExecutorUntilItIsCancelled)
{
    // The operator may sign for the Lviv branch too.
    Sql("insert into user_orders (uo_u_id, uo_ord_id) values (1, 2)");
    const CDBDocument contract = Store(SignedContract());
    const QString contractText = "від " + Today + " №" + contract.dc_number;

    // The id passed in is that of the main contract; the agreement's own row appears only when the
    // card is saved.
    const CCardRun added = RunCard(Dialogs, contract.dc_id, DEM_New_Addition, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(TextOf(card, "DCMainEdit"), contractText);
        Enter(card, "DocNumberEdit", "1");
        Click(Find(&card, "DocTermChk"));
        Enter(card, "DocTermDaysEdit", "60");
        Click(Find(&card, "PriceChk"));
        Enter(card, "PriceEdit", "2500");
        Click(Find(&card, "OFirmReplaceChk"));
        Dialogs.Expect("SelectOwnedFirmForm", [](QDialog& chooser) {
            auto* tree = Find<QTreeWidget>(&chooser, "TreeView");
            // The search is recursive because the branch may lie below another item of the tree.
            // With no match value(0) is null, and nothing would be selected.
            tree->setCurrentItem(tree->findItems("Львівська", Qt::MatchContains | Qt::MatchRecursive).value(0));
            Press(tree, Qt::Key_Return, Qt::ControlModifier);
        });
        ClickButton(card, "OFSelectBtn");
        Dialogs.ExpectChoice("Рахунок");
        ClickButton(card, "OFBankAccountSelectBtn");
        // No dialog is queued for this button. The order that ends up on the agreement is 2, the
        // one granted to user 1 by the insert above.
        ClickButton(card, "OrderSelBtn");
        Dialogs.ExpectMessage("Перевірте правильність заповнення усіх полів.", IDYES);
        ClickButton(card, "BtnOk");
    });
    ASSERT_EQ(added.Result, dcrSaved);
    // The agreement was stored last, so it has the highest id.
    const int agreement = SqlInt("select max(dc_id) from documents");
    EXPECT_EQ(Row(agreement, "dc_kind, dc_dc_id_main, dc_state, dc_term, dc_price, dc_of_id, dc_ord_id"),
              QString("2|%1|2|60|2500|2|2").arg(contract.dc_id));
    // The contract keeps its own term of 30; only the current values take over the agreement's 60,
    // 2500 and executor 2.
    EXPECT_EQ(Row(contract.dc_id, "dc_term, dc_term_curr, dc_price_curr, dc_of_id_curr"), "30|60|2500|2");
    // The entry is filed under the contract's id, although the document created is the agreement.
    EXPECT_EQ(LastLogEntry(), QString("8|%1|Створення нової додаткової угоди від %2 №1 до договору%3")
                                  .arg(contract.dc_id)
                                  .arg(Today, contractText));

    const CCardRun cancelled = RunCard(Dialogs, agreement, DEM_Terminate, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(card.windowTitle(), "Скасування додаткової угоди");
        ClickButton(card, "BtnOk");
    });
    EXPECT_EQ(cancelled.Result, dcrSaved);
    EXPECT_EQ(Row(agreement, "dc_state"), "4");
    // With the agreement cancelled, the current values fall back to the contract's own: 60 to 30,
    // 2500 to 1000, executor 2 to 1.
    EXPECT_EQ(Row(contract.dc_id, "dc_term_curr, dc_price_curr, dc_of_id_curr"), "30|1000|1");
    EXPECT_EQ(LastLogEntry(),
              QString("5|%1|Скасування додаткової угоди від %2 №1 до договору%3\nЗмінено стан документу\n")
                  .arg(contract.dc_id)
                  .arg(Today, contractText));
}

TEST_F(CardJourney, ContractsAreCompletedTerminatedDeletedAndReplaced)
{
    const CDBDocument completed = Store(SignedContract());
    // This contract serves three steps in turn: it is terminated, then deleted, then replaced, and
    // each step needs the state left by the one before.
    const CDBDocument terminated = Store(SignedContract());
    const int project = Store(NewProject()).dc_id;
    // Completing and terminating differ only in mode and question. The answer is queued inside the
    // lambda, since OK is what raises the question.
    const auto close = [&](int dc_id, DocumentEditMode mode, const QString& question) {
        return RunCard(Dialogs, dc_id, mode, [&](TInfoDocumentForm& card) {
            Dialogs.ExpectMessage(question, IDYES);
            ClickButton(card, "BtnOk");
        });
    };

    EXPECT_EQ(close(completed.dc_id, DEM_Complete, "Ви напевне бажаєте встановити цей договір виконаним?").Result,
              dcrSaved);
    EXPECT_EQ(Row(completed.dc_id, "dc_state"), "3");
    EXPECT_EQ(LastLogEntry(), QString("5|%1|Встановлення договору виконаним від %2 №%3\nЗмінено стан документу\n")
                                  .arg(completed.dc_id)
                                  .arg(Today, completed.dc_number));

    EXPECT_EQ(close(terminated.dc_id, DEM_Terminate, "Ви напевне бажаєте розірвати цей договір?").Result, dcrSaved);
    EXPECT_EQ(Row(terminated.dc_id, "dc_state"), "4");
    EXPECT_EQ(LastLogEntry(), QString("5|%1|Розірвання договору від %2 №%3\nЗмінено стан документу\n")
                                  .arg(terminated.dc_id)
                                  .arg(Today, terminated.dc_number));

    Dialogs.ExpectMessage("Договір встановлено розірваним.\nВи напевне бажаєте видалити цей документ?", IDYES);
    EXPECT_EQ(Delete(terminated.dc_id), dcrSaved);
    // Two texts joined, not a number: state 5 followed by a count of 1. A deleted contract stays
    // in the table as a marked row and keeps its party.
    EXPECT_EQ(Row(terminated.dc_id, "dc_state") +
                  SqlText(QString("select count(*) from customers where cust_dc_id=%1").arg(terminated.dc_id)),
              "51");
    EXPECT_EQ(LastLogEntry(),
              QString("11|%1|Видалення договору від %2 №%3").arg(terminated.dc_id).arg(Today, terminated.dc_number));

    Dialogs.ExpectMessage("Ви напевне бажаєте видалити цей проект?", IDYES);
    EXPECT_EQ(Delete(project), dcrSaved);
    // Unlike a contract, a deleted project leaves no rows behind. The union has to be "all", as a
    // plain one would merge the three equal zeros into a single row.
    EXPECT_EQ(SqlText(QString("select count(*) from documents where dc_id=%1 union all "
                              "select count(*) from customers where cust_dc_id=%1 union all "
                              "select count(*) from action_log where al_dc_id=%1")
                          .arg(project)),
              "0\n0\n0");
    // The log still records the deletion, but with a null document id, as the project's row is
    // gone.
    EXPECT_EQ(LastLogEntry(), "10|none|Видалення проекту");

    Dialogs.ExpectChoice("Землеустрій");
    // Starts from the deleted contract's id and offers its number again, so the deletion above has
    // to come first.
    const CCardRun replaced = RunCard(Dialogs, terminated.dc_id, DEM_New_From_Deleted, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(TextOf(card, "DocNumberEdit"), terminated.dc_number);
        FillContract(card, Dialogs);
        SaveNewContract(card, Dialogs);
    });
    ASSERT_EQ(replaced.Result, dcrSaved);
    EXPECT_EQ(Row(replaced.SavedDocumentId, "dc_state, dc_number, dc_date"), "2|" + terminated.dc_number + "|" + Today);
    EXPECT_EQ(LastLogEntry(), QString("4|%1|Створення нового договору від %2 №%3")
                                  .arg(replaced.SavedDocumentId)
                                  .arg(Today, terminated.dc_number));
}

TEST_F(CardJourney, AStoredPdfKeepsItsBytesWhenItsEDocumentIsRenumbered)
{
    const QString pdf = MakePdf("act.pdf", "Акт");
    CDocumentDraft contract = SignedContract();
    AddEDocument(contract, "1", pdf);
    const int id = Store(contract).dc_id;
    // There is no where clause here or in the reads below, which relies on edocs holding just the
    // one row stored above.
    Sql("update edocs set ed_kind=2, ed_date=curdate()");
    const QString stored = SqlText("select md5(ed_image) from edocs");
    // Confirms that the picture went in intact, so that a difference found later can only come
    // from the card.
    ASSERT_EQ(stored, Md5(ReadFileBytes(pdf)));

    const CCardRun run = RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        ASSERT_FALSE(card.EDocTempFiles.at(0).isEmpty()) << "the preview made its copy";
        // Whatever a viewer does to the copy, the stored picture stays as it is.
        WriteFileBytes(card.EDocTempFiles[0], "spoilt by a viewer");
        // Queued before EditEDocBtn is clicked. OK in this dialog closes only the dialog; the
        // card's own BtnOk then does the saving.
        Dialogs.Expect("InfoEDocumentForm", [](QDialog& dialog) {
            Enter(dialog, "EDNumberEdit", "1-А");
            ClickButton(dialog, "BtnOk");
        });
        ClickButton(card, "EditEDocBtn");
        ClickButton(card, "BtnOk");
    });
    EXPECT_EQ(run.Result, dcrSaved);
    // The new number is stored while the checksum stays the same, so the spoilt temporary copy was
    // not written back.
    EXPECT_EQ(SqlText("select ed_number, md5(ed_image) from edocs"), "1-А|" + stored);
    EXPECT_EQ(SqlText("select concat(dep_param_name, '=', dep_param_value) from document_ext_params"), "area=5")
        << "a kind that has no parameters any more keeps those stored";
    // Only the end of the entry is compared; the whole text is printed if that fails.
    EXPECT_TRUE(LastLogEntry().endsWith("\nЗмінено перелік електронних документів\n")) << LastLogEntry();
}
