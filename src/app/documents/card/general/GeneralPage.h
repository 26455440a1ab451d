#pragma once

#include "Controls/combo/ComboBoxExt.h"
#include "Controls/edits/MemoExt.h"
#include "app/documents/card/general/ExecutorControls.h"
#include "app/documents/card/general/PartyPages.h"
#include "app/documents/card/general/TermControls.h"
#include "app/documents/saving/SaverCard.h"

#include <QScrollArea>

/// The card's first page: the document's own fields and its parties. Every editable control writes into the draft as
/// soon as it changes.
class TGeneralPage : public TTabSheet {
    CCardDocument& FCard;
    /// Scrolls only on a screen too small for the page.
    QScrollArea* const ScrollBox = new QScrollArea(this);
    QWidget* const Panel = Make<QWidget>(ScrollBox, "GeneralPanel");

public:
    TGeneralPage(TPageControlExt* pages, CCardDocument& card);

    void Fill();
    /// What stands in place of the number of a project that is only looked at.
    void ShowProjectNumber(bool noProjects);
    /// Takes "dc_price" or "dc_termin_var" from a script; false for another name and for a field that is read-only.
    bool TakeScriptValue(const QString& name, const Variant& value);
    /// The page's keys; true when the key was used.
    bool FormShortCut(const QKeyEvent& key);

    /// All but the caption.
    CCardState GetState() const;
    QWidget* GetFieldControl(TDocumentField field) const;
    /// Where the operator starts in the present mode.
    QWidget* GetFirstControl() const;
    void BringToFocus(QWidget* control);

    QLabel* const DocKindLabel = MakeLabel(Panel, "DocKindLabel");
    TEditExt* const DocNumberEdit = new TEditExt(Panel, "DocNumberEdit");
    TDateExt* const DocDatePicker = MakeDatePicker(Panel, "DocDatePicker");
    CTermControls Term{Panel, FCard};
    QLabel* const DCMainLabel = MakeLabel(Panel, "DCMainLabel", "До договору");
    TEditExt* const DCMainEdit = MakeReadOnlyEdit(Panel, "DCMainEdit");
    TButtonPict* const DCMainViewBtn =
        MakeViewButton(Panel, "DCMainViewBtn", "Переглянути договір", [this] { DCMainViewBtnClick(); });
    CExecutorControls Executor{Panel, FCard};
    TPartyPages* const CustomerPages = new TPartyPages(Panel, FCard);
    TCheckBoxExt* const PriceChk = new TCheckBoxExt(Panel, "PriceChk", "Сума за договором");
    QLabel* const PriceLabel = MakeLabel(Panel, "PriceLabel", "Сума за договором");
    TEditExt* const PriceEdit = new TEditExt(Panel, "PriceEdit");
    QLabel* const PriceLabel2 = MakeLabel(Panel, "PriceLabel2", "грн");
    QLabel* const PriceOriginalLabel = MakeOriginalLabel(Panel, "PriceOriginalLabel");
    QLabel* const WorkKindLabel = MakeLabel(Panel, "WorkKindLabel", "Вид робіт");
    TComboBoxExt* const WorkKindCombo = new TComboBoxExt(Panel, "WorkKindCombo", cseDropDownList);
    TComboBoxExt* const StateCombo = new TComboBoxExt(Panel, "StateCombo", cseDropDownList);
    QLabel* const EDocGenLabel = MakeLabel(Panel, "EDocGenLabel", "Электронні документи:");
    QLabel* const EDocListLabel = MakeLabel(Panel, "EDocListLabel", "відсутні");
    TMemoExt* const CommentMemo = new TMemoExt(Panel, "CommentMemo");

private:
    void SetUpControls();
    void Arrange();
    void ConnectControls();
    void FillNumberAndDate();
    void FillMainDocument();
    void FillPrice();
    void FillKindAndStateCombos();

    /// Scrolls the page so that the control and what names it are in sight.
    void ShowWithCaption(QWidget* control);
    void ShowDateColor();
    void DocDatePickerChange();
    void PriceChkClick();
    void PriceEditChange();
    void DCMainViewBtnClick();
    /// The button that opens the picker for the focused field; null when it has none.
    QAbstractButton* FindPickerButton() const;
};
