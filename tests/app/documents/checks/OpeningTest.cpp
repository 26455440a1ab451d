/*
 * Opens the document card in its different modes and checks when it refuses, which values it
 * starts from and how it lays out the list of agreements. A refusal is taken as the message that
 * ShowDocument raises, while the other tests work inside RunCard and close the card there.
 * Documents are stored from drafts, and SQL then changes rows or settings where a case needs it,
 * before the card that should notice the change is opened.
 */
#include "CardSaving.h"
#include "Controls/grid/GridCanvas.h"
#include "support/drafts/Drafts.h"
#include "support/grid/TestGrid.h"

#include <QTabWidget>

namespace {

class CardOpening : public CardSaving {
protected:
    /// The message that keeps the card from opening.
    static QString Refusal(int dc_id, DocumentEditMode mode)
    {
        // Every call gets a card of its own, so one refusal cannot influence the next case.
        TInfoDocumentForm card;
        return MessageRaisedBy([&] { card.ShowDocument(dc_id, mode); });
    }
};

} // namespace

TEST_F(CardOpening, ADocumentThatNoLongerFitsTheModeIsRefused)
{
    const int deleted = Store(NewContract()).dc_id;
    Sql(QString("update documents set dc_state=5 where dc_id=%1").arg(deleted));
    const int active = Store(NewContract()).dc_id;
    const int project = Store(NewProject()).dc_id;
    const int agreement = Store(NewAgreement(active, "1")).dc_id;
    const QString gone = "Ця дія неможлива для договору у стані \"Видалений\"";
    // A refusal depends on mode, state and kind of document together: the active contract appears
    // only with modes for projects and deleted documents, and the active agreement only with
    // completion. Id 999 belongs to no stored document, and its message differs by mode, speaking
    // of a source document when a new one is to be made from it.
    const std::tuple<int, DocumentEditMode, QString> cases[] = {
        {deleted, DEM_Terminate, gone},
        {deleted, DEM_Complete, gone},
        {deleted, DEM_Edit, gone},
        {deleted, DEM_New_Addition, gone},
        {active, DEM_New_From_Project, "Ця дія неможлива для договору у стані \"Діючий\""},
        {project, DEM_Terminate, "Ця дія неможлива для договору у стані \"Проект\""},
        {agreement, DEM_Complete, "Ця дія неможлива для додаткової угоди у стані \"Діючий\""},
        {active, DEM_New_From_Deleted, "В базі вже зареєстровано документ з таким номером та датою"},
        {999, DEM_Edit, "Документ відсутній в базі"},
        {999, DEM_New_From_Deleted, "Вихідний документ відсутній в базі"},
    };
    for (const auto& [dc_id, mode, message] : cases)
        EXPECT_EQ(Refusal(dc_id, mode), message) << dc_id << ' ' << mode;

    Sql("update documents set dc_number='' where dc_state=5");
    EXPECT_EQ(Refusal(deleted, DEM_New_From_Deleted), "Вихідний документ не має номеру");
    // Removed last, because without this variable even viewing an active contract is refused,
    // which could hide the messages checked above.
    Sql("delete from sys_defines where sdf_name='DISABLE_DOCUMENT_IMAGES'");
    EXPECT_EQ(Refusal(active, DEM_View),
              "Не вдалося завантажити системну цілу числову змінну \"DISABLE_DOCUMENT_IMAGES\"");
}

TEST_F(CardOpening, EachModeStartsFromWhatItShould)
{
    const CDBDocument contract = Store(NewContract());
    // The agreement gives the contract executor 2 and account UA02, so the terms in force differ
    // from the contract's own. That tells the modes apart: a new agreement and a view show the
    // agreement's executor, an edit shows the contract's.
    CDocumentDraft change = NewAgreement(contract.dc_id, "1");
    change.dbDocument.dc_of_id = 2;
    change.dbDocument.dc_of_bank_account = "UA02";
    Store(change);

    RunCard(Dialogs, contract.dc_id, DEM_New_Addition, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(card.dbDocument.dc_of_id, 2) << "the executor in force";
        EXPECT_EQ(TextOf(card, "OFBankAccountNumberEdit"), "UA02");
        EXPECT_EQ(TextOf(card, "OFirmEdit"), "Львівська філія");
        ClickButton(card, "BtnCancel");
    });
    RunCard(Dialogs, contract.dc_id, DEM_Edit, [&](TInfoDocumentForm& card) {
        EXPECT_FALSE(IsOffered(card, "AdditionsTabSheet")) << "the contract's own terms are corrected";
        EXPECT_EQ(TextOf(card, "OFirmEdit"), "ТОВ «Межа-Проект»");
        ClickButton(card, "BtnCancel");
    });
    RunCard(Dialogs, contract.dc_id, DEM_View, [&](TInfoDocumentForm& card) {
        EXPECT_TRUE(IsOffered(card, "AdditionsTabSheet"));
        EXPECT_EQ(TextOf(card, "OFirmEdit"), "Львівська філія");
        EXPECT_TRUE(IsOffered(card, "ExecutorOriginalLabel"));
        EXPECT_FALSE(IsOffered(card, "BtnOk"));
        EXPECT_EQ(TextOf(card, "BtnCancel"), "Закрити");
        ClickButton(card, "BtnCancel");
    });

    // The kind's initial value of 3 differs from the 5 stored with the project, so the number
    // shown reveals its source. Editing the project has to show 5, and making a contract from it
    // starts again at 3.
    Sql("update work_kinds set wk_text_params=':{area t: i ini: 3}' where wk_id=1");
    Program.LogIn("admin");
    const int project = Store(NewProject()).dc_id;
    RunCard(Dialogs, project, DEM_Edit, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(card.ExtParamsText.trimmed(), "area=5") << "the stored values";
        EXPECT_EQ(TextOf(card, "area"), "5");
        ClickButton(card, "BtnCancel");
    });
    RunCard(Dialogs, project, DEM_New_From_Project, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(TextOf(card, "area"), "3") << "the kind's initial values";
        EXPECT_EQ(TextOf(*Find<QTabWidget>(&card, "CustomerPages")->currentWidget(), "CustNameEdit"), "Перший");
        // The party is carried over from the project, but the date is today's.
        EXPECT_EQ(card.dbDocument.dc_date, Date());
        ClickButton(card, "BtnCancel");
    });

    // Without a document id there is no work kind to take over, so the card asks for one. The
    // choice has to be queued before RunCard opens the card.
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New_Project, [&](TInfoDocumentForm& card) {
        EXPECT_TRUE(IS_DB_NULL(card.dbDocument.dc_date));
        EXPECT_EQ(TextOf(card, "DocNumberEdit"), "");
        ClickButton(card, "BtnCancel");
    });
}

TEST_F(CardOpening, TheAgreementsShowTheirExecutorWholeBesideTheOtherColumns)
{
    const int contract = Store(NewContract()).dc_id;
    CDocumentDraft change = NewAgreement(contract, "1");
    // The longest of the demo's agreements.
    change.dbDocument.dc_of_id = 3;
    change.dbDocument.dc_of_bank_account = "UA413924080000026001000041939";
    change.dbDocument.dc_of_bank_code = "392408";
    change.dbDocument.dc_of_bank_name = "АТ «Чорноморський торговий банк»";
    Store(change);
    // Checks that the wrapped executor name fits the row height and that the columns together fit
    // the viewport. It runs on the first opening and again after a card was closed with this
    // column narrowed to 100, since a stored width must not cut the name off.
    const auto check = [](TInfoDocumentForm& card, const char* when) {
        // The card's size on a screen of 1366 by 768.
        card.resize(1000, 700);
        // Lets the layout take in the new size; otherwise the grid could be measured at its old
        // width.
        QCoreApplication::processEvents();
        auto* grid = Find<TDBGridExt>(&card, "AddDBGrid");
        const TColumn& column = *grid->ColumnByFieldName("dc_of_name");
        const QFontMetrics metrics(column.GetFont());
        // The text has the column's width less a margin on either side and one pixel: with a width
        // of 200 and a margin of 3 that would be 193. The height of 1000 merely leaves room for
        // wrapping, as the height needed is what gets measured.
        const QRect room(0, 0, column.GetWidth() - 2 * TGridCanvas::TextMargin - 1, 1000);
        const int height = metrics.boundingRect(room, Qt::TextWordWrap, column.GetDisplayText()).height();
        EXPECT_LE(height + 2 * TGridCanvas::TextMargin, grid->GetRowHeight()) << when;
        int widths = 0;
        for (const auto& shown : *grid->GetColumns())
            widths += shown->GetWidth();
        EXPECT_LE(widths, grid->viewport()->width()) << when;
    };
    RunCard(Dialogs, contract, DEM_View, [&](TInfoDocumentForm& card) {
        ClickTab(Find(&card, "AdditionsTabSheet"));
        check(card, "at first");
        // As an operator would leave it for a shorter text.
        Find<TDBGridExt>(&card, "AddDBGrid")->ColumnByFieldName("dc_of_name")->SetWidth(100);
        ClickButton(card, "BtnCancel");
    });
    RunCard(Dialogs, contract, DEM_View, [&](TInfoDocumentForm& card) {
        ClickTab(Find(&card, "AdditionsTabSheet"));
        check(card, "after the stored layout");
        ClickButton(card, "BtnCancel");
    });
}
