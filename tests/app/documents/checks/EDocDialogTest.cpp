/*
 * Checks the dialog of one e-document and the extra parameters that depend on its kind. The
 * fixture writes the parameters, a grid column and a checking script into the database and then
 * logs in; the tests run a card and answer the dialog it opens. Values go from the dialog to the
 * card's EDocExtParams, and from there to the grid or, after saving, to edoc_ext_params. Answers
 * to dialogs are queued before the click that opens them.
 */
#include "CardSaving.h"
#include "Controls/grid/DBGridExt.h"
#include "platform/dataset/DataSet.h"
#include "support/drafts/Drafts.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

/// The act has pages, which the list shows; the script refuses an act of more than ten.
class EDocDialog : public CardSaving {
protected:
    EDocDialog()
    {
        // Kind 2 is the act. A fresh act starts with pages=1 and a note; the parentheses around
        // the note's initial text are not part of its value.
        Sql("insert into edockind_text_params (ektp_ek_id, ektp_text_params) values "
            "(2, ':{pages t: i ini: 1} :{note ini: (без приміток)}')");
        // Makes the grid's extra column show the pages of each e-document, which ExtraData reads
        // back.
        Sql("insert into sys_defines (sdf_name, sdf_type, sdf_blob) values "
            "('EDOC_GRID_EXT_DATA', 3, 'dc_edoc_ext_param(<edoc_index>, ''pages'')')");
        // The script accepts up to ten pages: 11 shows the message and returns False, 4 passes.
        Sql("update work_kinds set wk_script='function funcCheckEDocParameters(i: Integer): Boolean; begin "
            "Result := dc_edoc_ext_param_int(i, ''pages'') <= 10; if not Result then ShowMessage(''Забагато "
            "сторінок''); "
            "end;' where wk_id=1");
        Program.LogIn("admin");
    }

    // Reads the row the grid's data set stands on, so with several e-documents the caller has to
    // move to the right one first.
    static QString ExtraData(QWidget& card)
    {
        return Find<TDBGridExt>(&card, "EDocsDBGrid")->GetDataSet()->FieldByName("ed_data_ext")->GetAsString();
    }
};

} // namespace

TEST_F(EDocDialog, KeepsTheValuesOfItsKindAndAsksTheScript)
{
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        // An empty answer to the file choice: the e-document is added without a file.
        Dialogs.ExpectFile({});
        Dialogs.Expect("InfoEDocumentForm", [&](QDialog& dialog) {
            EXPECT_EQ(Find<QAbstractButton>(&dialog, "BtnOk")->text(), "Гаразд");
            Choose(Find<QComboBox>(&dialog, "EDKindCombo"), "Акт виконаних робіт");
            EXPECT_EQ(TextOf(dialog, "pages"), "1");
            // The blanks around the number are there on purpose; the card is later expected to
            // hold it without them.
            Enter(dialog, "EDNumberEdit", "  5-А ");
            Enter(dialog, "EDDatePicker", DateToStr(Date()));
            Enter(dialog, "pages", "11");
            // The refusal leaves the same dialog open, so the page count can be corrected and OK
            // pressed again.
            Dialogs.ExpectMessage("Забагато сторінок");
            ClickButton(dialog, "BtnOk");
            ASSERT_TRUE(dialog.isVisible()) << "the script refused";
            Enter(dialog, "pages", "4");
            KeepPicture(&dialog, "edocument-dialog");
            ClickButton(dialog, "BtnOk");
        });
        ClickButton(card, "AddEDocBtn");
        ASSERT_EQ(card.dbEDocuments.size(), 1u);
        EXPECT_EQ(card.dbEDocuments[0].ed_number, "5-А");
        // Splitting at any run of CR and LF keeps the check independent of the line ends used in
        // the stored text.
        EXPECT_EQ(card.EDocExtParams[0].split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts),
                  QStringList({"pages=4", "note=без приміток"}));
        EXPECT_EQ(ExtraData(card), "4");

        Dialogs.Expect("InfoEDocumentForm", [&](QDialog& dialog) {
            QComboBox* kinds = Find<QComboBox>(&dialog, "EDKindCombo");
            // Choosing the kind already set keeps pages at 4. Going to another kind and back drops
            // the values, and pages returns to its initial 1.
            Choose(kinds, "Акт виконаних робіт");
            EXPECT_EQ(TextOf(dialog, "pages"), "4") << "the same kind keeps its values";
            Choose(kinds, "Рахунок на оплату");
            Choose(kinds, "Акт виконаних робіт");
            EXPECT_EQ(TextOf(dialog, "pages"), "1") << "another kind starts afresh";
            ClickButton(dialog, "BtnCancel");
        });
        ClickButton(card, "EditEDocBtn");
        EXPECT_TRUE(card.EDocExtParams[0].startsWith("pages=4")) << "cancelling changes nothing";
        // A new e-document has a negative id until it is saved; the first one is -1.
        EXPECT_TRUE(card.ChangedEDocIds.contains(-1));
        CancelChanges(card, Dialogs);
    });
}

TEST_F(EDocDialog, TheDocumentsChangesReachTheEDocumentsThatDependOnThem)
{
    // Replaces the fixture's parameters by a pair in which total follows pages, so LogIn is
    // repeated below.
    Sql("update edockind_text_params set ektp_text_params=':{pages t: i} :{total t: i} "
        "@update_params{total = pages * 2}'");
    // The scan has no pages to show.
    Sql("delete from sys_defines where sdf_name='EDOC_GRID_EXT_DATA'");
    Program.LogIn("admin");
    CDocumentDraft contract = NewContract();
    contract.dbDocument.dc_ord_id = 1;
    AddEDocument(contract, "3");
    AddEDocument(contract, "4");
    const int id = Store(contract).dc_id;
    // Only number 3 becomes an act. Each parameter value stored for it is set to 3, so a total of
    // 6 can come only from the rule, as 3 * 2.
    Sql("update edocs set ed_kind=2, ed_date=curdate() where ed_number='3'");
    Sql("update edoc_ext_params join edocs on ed_id=edep_ed_id set edep_param_value='3' where ed_number='3'");

    const int result = RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
                           TurnTo(card, "EDocsTabSheet");
                           ASSERT_EQ(card.dbEDocuments.size(), 2u);
                           // The order in which the card loads the two e-documents is not relied
                           // on.
                           const size_t act = card.dbEDocuments[0].ed_number == "3" ? 0 : 1;
                           EXPECT_TRUE(card.EDocExtParams[act].contains("total=6")) << card.EDocExtParams[act];
                           // Nobody has typed anything, yet the act is marked as changed because
                           // its total was worked out anew. That is why OK saves here.
                           EXPECT_EQ(card.ChangedEDocIds, std::set<int>{card.dbEDocuments[act].ed_id})
                               << "the other kind has no rule";
                           ClickButton(card, "BtnOk");
                       }).Result;
    EXPECT_EQ(result, dcrSaved);
    EXPECT_EQ(SqlRows("select edep_param_name, edep_param_value from edoc_ext_params join edocs on ed_id=edep_ed_id "
                      "where ed_number='3' order by edep_id"),
              QStringList({"pages|3", "total|6"}));
}
