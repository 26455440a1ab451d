/*
 * Checks the card's page of e-documents: adding, deleting and voiding them, the counts in its
 * labels, the e-documents of agreements, and the preview. Most tests store a contract through a
 * draft, open its card and move through the data set behind the grid, comparing labels with the
 * row reached. The fixture turns the card's rows and labels into short strings and drives the
 * dialog that adds an e-document. New rows live only in the card, under negative ids, until the
 * card is saved.
 */
#include "CardSaving.h"
#include "support/drafts/Drafts.h"

#include "Controls/grid/DBGridExt.h"
#include "platform/dataset/DataSet.h"
#include "platform/pdfview/PdfViewer.h"

#include <QComboBox>

namespace {

class CardEDocs : public CardSaving {
protected:
    // Lists the ids in the card's order and marks deleted ones with an x. A deleted row stays in
    // dbEDocuments and is only noted in DeletedEDocIds, so "-1x -2" means two rows, the first
    // deleted.
    static QString Ids(const TInfoDocumentForm& card)
    {
        QStringList ids;
        for (const CDBEDocument& row : card.dbEDocuments)
            ids << QString::number(row.ed_id) + (card.DeletedEDocIds.contains(row.ed_id) ? "x" : "");
        return ids.join(' ');
    }

    static QString Summary(const QWidget& card)
    {
        return TextOf(card, "EDocsLabel") + " / " + TextOf(card, "EDocListLabel");
    }

    /// Opens the dialog for a new e-document without a file, enters what is given and presses OK.
    void Add(QWidget& card, const QString& kind, const QString& number, bool dated, const QStringList& refusals = {})
    {
        Dialogs.ExpectFile({});
        Dialogs.Expect("InfoEDocumentForm", [&](QDialog& dialog) {
            // Each pass presses OK too early, expects one refusal and then fills in just the field
            // that refusal names, so the next pass meets the next one. The refusals therefore have
            // to be given in the order in which the dialog checks its fields. The word for kind or
            // number picks the field, and any other text means the date.
            for (const QString& refusal : refusals) {
                Dialogs.ExpectMessage(refusal);
                ClickButton(dialog, "BtnOk");
                ASSERT_TRUE(dialog.isVisible());
                if (refusal.contains("вид"))
                    Choose(Find<QComboBox>(&dialog, "EDKindCombo"), kind);
                else if (refusal.contains("номер"))
                    Enter(dialog, "EDNumberEdit", number);
                else
                    Enter(dialog, "EDDatePicker", DateToStr(Date()));
            }
            // With refusals given, the loop has already filled in the fields, and dated is not
            // looked at.
            if (refusals.isEmpty()) {
                Choose(Find<QComboBox>(&dialog, "EDKindCombo"), kind);
                Enter(dialog, "EDNumberEdit", number);
                if (dated)
                    Enter(dialog, "EDDatePicker", DateToStr(Date()));
            }
            // This press has to be accepted, as no message is expected for it.
            ClickButton(dialog, "BtnOk");
        });
        // The click comes last because the file choice and the dialog are answered while it runs.
        ClickButton(card, "AddEDocBtn");
    }
};

} // namespace

TEST_F(CardEDocs, NewOnesAreNumberedDownwardsAndCountedByKind)
{
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        EXPECT_EQ(Summary(card), "Документів: 0 / відсутні");
        // An act needs a kind, a number and a date, and they are asked for in this order. The scan
        // added next is accepted with neither number nor date.
        Add(card, "Акт виконаних робіт", "1", true,
            {"Не вибрано вид електронного документу", "Не вказано номер електронного документу",
             "Не вказано дату електронного документу"});
        Add(card, "Скан-копія договору", "", false);
        Add(card, "Акт виконаних робіт", "2", true);
        EXPECT_EQ(Ids(card), "-1 -2 -3");
        EXPECT_EQ(Summary(card), "Документів: 3 / Акт виконаних робіт: 2, Скан-копія договору: 1");

        Dialogs.ExpectMessage("Ви напевне бажаєте видалити цей документ?", IDYES);
        // The first row is the act with id -1. The e-document added after its deletion gets -4, so
        // the id of a deleted row is not used again.
        Find<TDBGridExt>(&card, "EDocsDBGrid")->GetDataSet()->First();
        ClickButton(card, "DelEDocBtn");
        Add(card, "Скан-копія договору", "", false);
        EXPECT_EQ(Ids(card), "-1x -2 -3 -4");

        // Left are two scans and one act. Voiding a scan keeps three documents, of which two are
        // valid, and the list by kind counts only the valid ones.
        ClickButton(card, "CancelEDocBtn");
        EXPECT_EQ(Summary(card), "Документів: 3 (дійсних: 2) / Акт виконаних робіт: 1, Скан-копія договору: 1");
        EXPECT_EQ(TextOf(card, "EDocListLabel"), "Акт виконаних робіт: 1, Скан-копія договору: 1");
        CancelChanges(card, Dialogs);
    });
}

TEST_F(CardEDocs, AViewedContractShowsItsAgreementsEDocumentsOnRequest)
{
    CDocumentDraft contract = NewContract();
    AddEDocument(contract, "свій");
    const int id = Store(contract).dc_id;
    // With the contract's own e-document this makes three, one for each document.
    for (const QString number : {"1", "2"}) {
        CDocumentDraft agreement = NewAgreement(id, number);
        AddEDocument(agreement, "угоди " + number);
        Store(agreement);
    }
    // Puts the second agreement into the cancelled state directly in the database, after its
    // e-document has been stored.
    Sql("update documents set dc_state=4 where dc_number='2' and dc_kind=2");

    RunCard(Dialogs, id, DEM_View, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        EXPECT_EQ(TextOf(card, "EDocsLabel"), "Документів: 1");
        Click(Find(&card, "EDocsShowAdditions"));
        // The label keeps the contract's own count of 1 and adds the agreements' 2 in brackets,
        // while dbEDocuments holds all three rows. The list by kind stays at 1.
        EXPECT_EQ(TextOf(card, "EDocsLabel"), "Документів: 1 (з додаткових угод: 2)");
        EXPECT_EQ(card.dbEDocuments.size(), 3u);
        EXPECT_TRUE(card.dbEDocuments[2].ed_canceled) << "a cancelled agreement's e-documents are void";
        EXPECT_EQ(TextOf(card, "EDocListLabel"), "Скан-копія договору: 1");
        // A second click takes the agreements' rows away again, from the grid as well as from the
        // label.
        Click(Find(&card, "EDocsShowAdditions"));
        EXPECT_EQ(TextOf(card, "EDocsLabel"), "Документів: 1");
        EXPECT_EQ(Find<TDBGridExt>(&card, "EDocsDBGrid")->GetDataSet()->GetRecordCount(), 1);
        ClickButton(card, "BtnCancel");
    });

    // The same contract opened for editing does not offer the agreements' e-documents at all.
    RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        EXPECT_FALSE(IsOffered(card, "EDocsShowAdditions"));
        ClickButton(card, "BtnCancel");
    });
}

TEST_F(CardEDocs, ThePreviewSaysWhyItShowsNoPicture)
{
    CDocumentDraft contract = NewContract();
    AddEDocument(contract, "без файлу");
    // A file that exists but is no PDF, so loading fails later than for an e-document with no
    // file. The two cases have different messages.
    WriteFileBytes(Program.Data.GetProgramFolder() + "broken.pdf", "no PDF at all");
    AddEDocument(contract, "зіпсований", Program.Data.GetProgramFolder() + "broken.pdf");
    AddEDocument(contract, "перший", MakePdf("first.pdf", "Перший"));
    AddEDocument(contract, "другий", MakePdf("second.pdf", "Другий"));
    const int id = Store(contract).dc_id;

    RunCard(Dialogs, id, DEM_View, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        TDataSet* rows = Find<TDBGridExt>(&card, "EDocsDBGrid")->GetDataSet();
        // A viewer is made for each picture and dropped for the next.
        for (int round = 0; round < 3; ++round) {
            // The last two rows have readable pictures, so going to the last and back replaces one
            // picture by another in every round.
            rows->Last();
            Idle();
            EXPECT_TRUE(IsOffered(card, "EDocPreview"));
            rows->Prior();
            Idle();
        }
        rows->First();
        EXPECT_EQ(TextOf(card, "EDocsPreviewMessageLabel"), "Відсутнє зображення для попереднього перегляду");
        // Satisfied when the button is either not offered or disabled.
        EXPECT_FALSE(IsOffered(card, "ViewEDocBtn") && Find(&card, "ViewEDocBtn")->isEnabled());
        rows->Next();
        EXPECT_EQ(TextOf(card, "EDocsPreviewMessageLabel"),
                  "Не вдалося завантажити зображення для попереднього перегляду");
        EXPECT_TRUE(Find(&card, "EDocsPreviewMessageLabel")->isVisible());
        ClickButton(card, "BtnCancel");
    });
}

TEST_F(CardEDocs, WithoutItsViewerModuleThePreviewSaysWhyAndTheCardWorksOn)
{
    CDocumentDraft contract = NewContract();
    AddEDocument(contract, "перший", MakePdf("first.pdf", "Перший"));
    AddEDocument(contract, "без файлу");
    const int id = Store(contract).dc_id;
    // The module is removed after the contract is stored and before the card is opened. Were the
    // removal to fail, the preview would work and the checks below would mean nothing, so the test
    // stops here.
    ASSERT_TRUE(QFile::remove(Program.Data.GetProgramFolder() + PdfViewerModuleFile));

    RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        TDataSet* rows = Find<TDBGridExt>(&card, "EDocsDBGrid")->GetDataSet();
        // Only the beginning is compared, up to the colon, and the system's reason at the end is
        // checked separately; what stands between them is left open.
        const QString expected = "Не вдалося ініціалізувати систему перегляду\nНе вдалося завантажити бібліотеку " +
                                 Program.Data.GetProgramFolder() + PdfViewerModuleFile + ": ";
        // Records are numbered from 1. The second e-document has no file, yet it shows the
        // module's failure as well, not the message about a missing picture.
        for (int row = 1; row <= 2; ++row) {
            rows->SetRecNo(row);
            Idle();
            auto* message = Find<QLabel>(&card, "EDocsPreviewMessageLabel");
            EXPECT_TRUE(message->text().startsWith(expected)) << row << " " << message->text();
            EXPECT_TRUE(message->text().endsWith("No such file or directory")) << message->text();
            EXPECT_TRUE(message->font().bold() && IsOffered(card, "EDocsPreviewMessageLabel"));
            // Without the module no preview control may be created, not even a hidden one.
            EXPECT_EQ(card.findChild<QWidget*>("EDocPreview"), nullptr);
        }
        // The failed preview must not hinder the rest of the card: a comment is typed, OK saves
        // it, and the query below finds it.
        TurnTo(card, "GeneralTabSheet");
        Type(Find(&card, "CommentMemo"), "так");
        ClickButton(card, "BtnOk");
    });
    EXPECT_EQ(SqlText("select dc_comment from documents where dc_id=" + QString::number(id)), "так");
}
