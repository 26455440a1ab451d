#pragma once

#include "CustomForms/InfoCustomFrm.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/card/DocumentScript.h"
#include "app/documents/saving/DocumentSaver.h"
#include "app/documents/saving/SaverCard.h"

class TAdditionsPage;
class TEditExt;
class TEDocsPage;
class TGeneralPage;
class TPageControlExt;
class TParamsPage;

/// The modal card of a contract or an agreement. A card serves one action:
///
///     TInfoDocumentForm card(owner);
///     card.SetPlacementSaving(true);
///     if (card.ShowDocument(id, mode) == dcrSaved)
///         ... card.SavedDocumentId, card.AfterActions
class TInfoDocumentForm : public TInfoCustomForm, public CCardDocument, private CSaverCard {
    Q_OBJECT

public:
    explicit TInfoDocumentForm(QWidget* owner = nullptr);
    ~TInfoDocumentForm() override;

    /// `dc_id` is null for `DEM_New` and `DEM_New_Project`, and otherwise the document that the mode starts from.
    /// `eDocKind` counts for `DEM_Add_EDoc` only. Raises, showing no card, when the document cannot be read or its
    /// state does not fit the mode.
    DocumentCardResult ShowDocument(int dc_id, DocumentEditMode mode, int eDocKind = DB_NULL_INT);

    /// Set before a `DEM_View` card: it offers "Редагувати".
    bool GotoEditAllowed = false;
    /// The card was closed with that button; the caller opens a new one in `DEM_Edit`.
    bool GotoEditRequested = false;

private:
    void ConnectPages();
    bool ChooseWorkKind();
    void FillPages();
    void SetUpWorkKind();
    void SetUpButtons();
    QString GetModeCaption() const;

    void WorkKindComboChange();
    void ShowWorkKindRules();
    void RunUpdateParams();
    void PageControlChange();
    void BtnOkClick() override { Save(false); }
    void Save(bool registering);
    void GotoEditButtonClick();

    void CommitParameters() override;
    CCardState GetCardState() const override;
    void FocusField(TDocumentField field) override;
    void FocusPersonField(const QString& fieldName, int side, int index) override;

    bool FormCloseQuery() override;
    /// Asks once when an edit mode is closed with data that differ from those it opened with; false keeps it open.
    bool MayCloseUnsaved() const;
    CDraftContents GetShownContents() const;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent& key) override;
    void WriteLayout() override;
    void ReadLayout() override;
    QString GetLayoutSnapshot() const override;

    /// What the card showed when it appeared, to tell whether closing it without a save would lose anything.
    CDraftContents FOpenedWith;
    CDocumentScript Script{*this};
    CDocumentSaver Saver{*this, *this};

    TPageControlExt* const PageControl;
    TGeneralPage* const GeneralTabSheet;
    TParamsPage* const ParamsTabSheet;
    TEDocsPage* const EDocsTabSheet;
    TAdditionsPage* const AdditionsTabSheet;
    QLabel* const UsrLabel;
    TEditExt* const UsrEdit;
    QPushButton* const BtnRegDogovor;
    QPushButton* const GotoEditButton;
};

/// Shows a document read-only in a card of its own, above the window of `owner`.
void ViewDocument(QWidget* owner, int dc_id);
