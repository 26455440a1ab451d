/*
 * Lays the document's fields out on a scrolling panel, shows the card's records in them and writes
 * edits of number, date, price and comment back into FCard.dbDocument. The constructor only builds
 * and arranges; Fill loads the values and then connects the handlers. The term, the executor and
 * the parties are filled by their own objects, which the page places among its rows. Once filled,
 * the page also takes values from scripts, routes shortcut keys, reports its state for checks and
 * scrolls a given control into view.
 */
#include "app/documents/card/general/GeneralPage.h"

#include "Common/VariantRoutines.h"
#include "Common/controls/ControlUtils.h"
#include "app/data/Caches.h"
#include "app/documents/card/MorvekInfoDocumentFrm.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/reference/parties/AWFramCustomer.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/FontStyles.h"
#include "platform/ui/Keys.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFormLayout>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr const char* GeneratedNumberText = "<<буде згенеровано>>";

/// To whole hundredths, halves up. What is no number is no price.
double ToPrice(const Variant& value)
{
    // The null marker is returned before the arithmetic, so it is never rounded like an amount.
    // For 12.346 the sum is 1234.6 + 0.5 = 1235.1, which floors to 1235 and gives 12.35. Halves go
    // up for negative values too: -0.125 becomes -0.12.
    const double price = VariantToDoubleDef(value, DB_NULL_DOUBLE);
    return IS_DB_NULL(price) ? price : std::floor(price * 100 + 0.5) / 100;
}

} // namespace

// The in-class initialisers have created every control by the time the body runs. Nothing from the
// card is shown until Fill is called.
TGeneralPage::TGeneralPage(TPageControlExt* pages, CCardDocument& card)
    : TTabSheet(pages, "GeneralTabSheet", "Загальна  інформація"), FCard(card)
{
    SetUpControls();
    Arrange();
}

void TGeneralPage::SetUpControls()
{
    SetFontStyles(DocKindLabel, {fsBold});
    DocNumberEdit->SetMaxLength(64);
    // Wide enough for a number of the usual form, and for what stands in place of one, also on a small screen.
    SetMinimumWidthForText(DocNumberEdit, GeneratedNumberText);
    SetTabStop(DCMainEdit, false);
    PriceEdit->SetInputType(eitDouble);
    PriceEdit->SetAsDoublePrecision(2);
    PriceEdit->SetOptions({eeReplaceDefWithEmpty});
    PriceEdit->EmptyAsDouble = DB_NULL_DOUBLE;
    PriceEdit->setAlignment(Qt::AlignRight);
    SetWidthInChars(PriceEdit, 14);
    WorkKindCombo->EmptyItemId = StateCombo->EmptyItemId = DB_NULL_INT;
    // The state is only displayed here; no handler on this page writes it back.
    StateCombo->SetReadOnly(true);
    StateCombo->SetWidthInChars(12);
    SetTabStop(StateCombo, false);
    EDocListLabel->setWordWrap(true);
    CommentMemo->SetOptions({meoAutoVertScroll});
    CommentMemo->SetHeightInLines(2);
}

void TGeneralPage::Arrange()
{
    constexpr int rowGap = 4;
    QFormLayout* head =
        Fields({{DocKindLabel, Row({"№", Grow(DocNumberEdit), "від", DocDatePicker, Gap(8), Term.MakeRow()})},
                {{}, Term.DocTermOriginalLabel},
                {DCMainLabel, Row({Grow(DCMainEdit), DCMainViewBtn})},
                {"Виконавець", Executor.MakeFirmRow()},
                {"Рахунок", Executor.MakeAccountRow()},
                {{}, Executor.ExecutorOriginalLabel},
                {"Підписує", Executor.MakeSignerRow()}});
    head->setVerticalSpacing(rowGap);
    Term.DocTermOriginalLabel->setAlignment(Qt::AlignRight);

    QBoxLayout* column = Column({head, CustomerPages,
                                 Row({PriceChk, PriceLabel, PriceEdit, PriceLabel2, Gap(), WorkKindLabel,
                                      Grow(WorkKindCombo, 100), Spring(), "Стан", StateCombo}),
                                 PriceOriginalLabel, Row({EDocGenLabel, Grow(EDocListLabel)}),
                                 Grow(Row({"Коментар", Grow(CommentMemo)}))});
    column->setSpacing(rowGap);
    column->setContentsMargins(8, 6, 8, 6);
    // The panel gets its layout before it goes into the scroll area, because QScrollArea does not
    // show a widget whose layout is set afterwards.
    Panel->setLayout(column);

    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setWidget(Panel);
    // Has to follow setWidget, which switches the panel's background filling on.
    Panel->setAutoFillBackground(false);
    ScrollBox->viewport()->setAutoFillBackground(false);
    setLayout(Flush(Column({ScrollBox})));
}

// Meant to run once per page: the combo boxes append their items without clearing, so a second
// call would list each of them twice.
void TGeneralPage::Fill()
{
    FillNumberAndDate();
    Term.Fill();
    FillMainDocument();
    Executor.Fill();
    CustomerPages->Fill();
    FillPrice();
    FillKindAndStateCombos();
    CommentMemo->SetText(FCard.dbDocument.dc_comment);
    CommentMemo->SetReadOnly(FCard.EditMode == DEM_View);
    // Last, so that showing a value never alters it.
    ConnectControls();
}

void TGeneralPage::ConnectControls()
{
    CommentMemo->OnChange = [this] { FCard.dbDocument.dc_comment = CommentMemo->GetText(); };
    // With locked terms only the comment stays connected. ShowProjectNumber relies on this early
    // return.
    if (!FCard.TermsEditable())
        return;
    DocNumberEdit->OnChange = [this] { FCard.dbDocument.dc_number = Trim(DocNumberEdit->GetText()); };
    DocDatePicker->OnChange = [this] { DocDatePickerChange(); };
    PriceChk->OnClick = [this] { PriceChkClick(); };
    PriceEdit->OnChange = [this] { PriceEditChange(); };
}

void TGeneralPage::FillNumberAndDate()
{
    // True when an empty number or date may still be completed later. It affects only the texts
    // shown in the empty fields, not the draft.
    const bool completedOnSave = FCard.IsProject() || FCard.IsCreationMode();
    DocKindLabel->setText(FCard.IsAgreement() ? "Додаткова угода" : "Договір");
    DocNumberEdit->SetReadOnly(!FCard.TermsEditable());
    DocNumberEdit->SetText(FCard.dbDocument.dc_number);
    if (completedOnSave && !FCard.FromDeleted)
        DocNumberEdit->setPlaceholderText(GeneratedNumberText);
    DocDatePicker->SetEmptyText(completedOnSave ? "<поточна дата>" : "");
    DocDatePicker->SetDate(FCard.dbDocument.dc_date);
    DocDatePicker->SetReadOnly(!FCard.TermsEditable());
    ShowDateColor();
}

void TGeneralPage::ShowProjectNumber(bool noProjects)
{
    // The text put here is no real number. The edit is read-only exactly when the terms are not
    // editable, and then ConnectControls has left it without a handler, so the text cannot reach
    // dc_number. Fill must have run before.
    if (FCard.IsProject() && DocNumberEdit->GetReadOnly())
        DocNumberEdit->SetText(noProjects ? GeneratedNumberText : "ПРОЕКТ");
}

void TGeneralPage::FillMainDocument()
{
    const bool agreement = FCard.IsAgreement();
    DCMainLabel->setVisible(agreement);
    DCMainEdit->setVisible(agreement);
    DCMainViewBtn->setVisible(agreement && !IS_DB_NULL(FCard.dbDocument.dc_dc_id_main));
    // Without a loaded main document the edit stays empty, and GetState passes that empty text on.
    if (FCard.dbMainDocument.IsLoaded())
        DCMainEdit->SetText(TrimLeft(DateAndNumberText(FCard.dbMainDocument)));
}

// The edit shows the current price, and the document's own price appears in the label only when it
// is set and differs. With 1000 in the document and 1200 current, the edit shows 1200 and the
// label quotes 1000. When the price is optional, a check box takes the place of the plain caption.
void TGeneralPage::FillPrice()
{
    const bool optional = FCard.AgreementTermsEditable;
    const double own = FCard.dbDocument.dc_price;
    const double current = FCard.dbDocumentCurrent.dc_price;
    PriceChk->setVisible(optional);
    PriceLabel->setVisible(!optional);
    PriceChk->SetChecked(optional && !IS_DB_NULL(current));
    PriceEdit->SetAsDouble(current);
    PriceEdit->SetReadOnly(!FCard.TermsEditable());
    if (own != current && !IS_DB_NULL(own))
        ShowOriginal(PriceOriginalLabel, true,
                     "Сума згідно оригінального договору: " + FormatFloat(",0.00", own) + " грн");
    // Called directly, as no handler is connected yet. It hides the edit if there is no current
    // price and overwrites dc_price with what is shown, which is why the document's own price was
    // read first.
    if (optional)
        PriceChkClick();
}

void TGeneralPage::FillKindAndStateCombos()
{
    for (const CDBWorkKind& kind : WorkKinds)
        WorkKindCombo->Items.AddObject(kind.wk_name, kind.wk_id);
    WorkKindCombo->SetItemId(FCard.dbDocument.dc_wk_id);
    // The kind can be chosen while a document is being created, and later only in a project whose
    // main terms are editable.
    WorkKindCombo->SetReadOnly(!FCard.IsCreationMode() && !(FCard.IsProject() && FCard.MainTermsEditable));
    WorkKindCombo->setVisible(!FCard.IsAgreement());
    WorkKindLabel->setVisible(!FCard.IsAgreement());
    // Counts through the state constants, so they must stay consecutive from project to deleted.
    for (int state = DB_DC_STATE_PROJECT; state <= DB_DC_STATE_DELETED; ++state)
        StateCombo->Items.AddObject(DocumentStateName(state), state);
    StateCombo->SetItemId(FCard.dbDocument.dc_state);
}

void TGeneralPage::ShowDateColor()
{
    // Grey marks a date that could be set but is not ticked; a read-only date keeps the normal
    // colour.
    SetFontColor(DocDatePicker, DocDatePicker->GetReadOnly() || DocDatePicker->GetChecked() ? clWindowText : clGray);
}

void TGeneralPage::DocDatePickerChange()
{
    ShowDateColor();
    // Stored before UpdateTerm, so that the term is worked out with the new date already in the
    // draft.
    FCard.dbDocument.dc_date = DocDatePicker->GetDate();
    Term.UpdateTerm();
}

void TGeneralPage::PriceChkClick()
{
    // Visibility comes first because PriceEditChange decides by it. Clearing the box stores a null
    // price but leaves the text in the edit: after typing 500, clearing and ticking again brings
    // 500 back into the draft.
    PriceEdit->setVisible(PriceChk->GetChecked());
    PriceLabel2->setVisible(PriceChk->GetChecked());
    PriceEditChange();
}

void TGeneralPage::PriceEditChange()
{
    // isHidden tells whether this edit itself was hidden. isVisible would also be false while the
    // page is not on screen, as during Fill, and a valid price would be stored as null.
    FCard.dbDocument.dc_price = PriceEdit->isHidden() ? DB_NULL_DOUBLE : ToPrice(PriceEdit->GetText());
}

void TGeneralPage::DCMainViewBtnClick()
{
    ViewDocument(this, FCard.dbDocument.dc_dc_id_main);
}

bool TGeneralPage::TakeScriptValue(const QString& name, const Variant& value)
{
    // A value that is no number clears the price and still counts as taken. Draft and edit receive
    // the same rounded amount.
    if (name == "dc_price" && !PriceEdit->GetReadOnly())
        PriceEdit->SetAsDouble(FCard.dbDocument.dc_price = ToPrice(value));
    else if (name == "dc_termin_var" && Term.IsEditable())
        Term.SetTerm(value);
    else
        return false;
    return true;
}

bool TGeneralPage::FormShortCut(const QKeyEvent& key)
{
    // The modifiers must match exactly: Ctrl+Down opens a picker, Ctrl+Shift+Down does not.
    const bool opensPicker = (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) &&
                             (ShiftStateOf(key) == Qt::ControlModifier || ShiftStateOf(key) == Qt::AltModifier);
    QAbstractButton* button = opensPicker ? FindPickerButton() : nullptr;
    if (!button)
        return CustomerPages->HandleKey(key);
    // A hidden button is not clicked, yet the key counts as used, so nothing else reacts to it.
    if (!button->isHidden())
        button->click();
    return true;
}

QAbstractButton* TGeneralPage::FindPickerButton() const
{
    const auto focusIsOn = [this](const QWidgetList& controls) { return controls.contains(window()->focusWidget()); };
    if (focusIsOn({Executor.OFBankNameEdit, Executor.OFBankCodeEdit, Executor.OFBankSelButton}))
        return Executor.OFBankSelButton;
    // Null while the active tab holds no person's frame, hence the tests below.
    const TAWFrameCustomer* frame = CustomerPages->GetActiveFrame();
    if (frame && focusIsOn({frame->CustNameEdit, frame->CustSelectBtn}))
        return frame->CustSelectBtn;
    if (frame && focusIsOn({frame->CustBankNameEdit, frame->CustBankCodeEdit, frame->CustBankSelButton}))
        return frame->CustBankSelButton;
    return nullptr;
}

CCardState TGeneralPage::GetState() const
{
    // An agreement whose terms cannot be edited is not asked for a term or a price, even if those
    // controls are showing. Elsewhere a price is required unless its edit is hidden, so clearing
    // the price box also lifts the requirement.
    const bool lockedAgreement = FCard.IsAgreement() && !FCard.AgreementTermsEditable;
    CCardState state;
    state.TermRequired = !Term.DocTermPanel->isHidden() && !lockedAgreement;
    state.TermInDays = Term.DocTermDaysRB->isChecked();
    state.TermToDate = Term.DocTermDateRB->isChecked();
    state.PriceRequired = !PriceEdit->isHidden() && !lockedAgreement;
    state.PartiesEditable = FCard.MainTermsEditable;
    state.MainDocumentText = DCMainEdit->GetText();
    return state;
}

QWidget* TGeneralPage::GetFieldControl(TDocumentField field) const
{
    switch (field) {
    case TDocumentField::Date:
        return DocDatePicker;
    case TDocumentField::Number:
        return DocNumberEdit;
    case TDocumentField::TermDays:
        return Term.DocTermDaysEdit;
    case TDocumentField::TermDate:
        return Term.DocTermDatePicker;
    case TDocumentField::BankAccount:
        return Executor.OFBankAccountNumberEdit;
    case TDocumentField::BankCode:
        return Executor.OFBankCodeEdit;
    case TDocumentField::Signer:
        return Executor.OrderEdit;
    case TDocumentField::Price:
        return PriceEdit;
    // Leaves the switch so that the function ends in a return on every path. Without a default
    // label, compilers can warn about a new field that has no case.
    case TDocumentField::WorkKind:
        break;
    }
    return WorkKindCombo;
}

QWidget* TGeneralPage::GetFirstControl() const
{
    return FCard.TermsEditable() ? static_cast<QWidget*>(DocNumberEdit) : CommentMemo;
}

// The control must lie inside Panel, since its position is mapped to it. Its tab sheets are
// activated first because a control on a hidden page cannot take the focus, and scrolling comes
// last, when positions are up to date.
void TGeneralPage::BringToFocus(QWidget* control)
{
    ActivateParentTabSheets(control);
    FocusControlSafe(control);
    // A page just brought to the front is laid out only now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ShowWithCaption(control);
}

void TGeneralPage::ShowWithCaption(QWidget* control)
{
    const int margin = fontMetrics().height() / 2;
    const QSize room = ScrollBox->viewport()->size();
    // Of a wide control, its first words are enough: asking for half the page of one that starts past the middle
    // would push the labels of the page's lines out at its left edge.
    const int start = fontMetrics().averageCharWidth() * 12;
    QRect place(control->mapTo(Panel, QPoint()), QSize(std::min(control->width(), start), control->height()));
    if (const QWidget* caption = FindCaption(control))
        place |= QRect(caption->mapTo(Panel, QPoint()), caption->size());
    // The page stays at its left edge, which holds the labels of its lines, whenever the control and its caption fit
    // there; otherwise the caption comes first.
    QScrollBar* across = ScrollBox->horizontalScrollBar();
    // QRect::right is the last pixel inside, hence the + 1. With a margin of 8 and room for 600, a
    // place from 500 to 699 gives min(492, 108) = 108, just enough to show its end; one ending at
    // 499 gives -92, so 0; one from 100 to 799 does not fit and gives 92, its start.
    across->setValue(std::max(0, std::min(place.left() - margin, place.right() + 1 + margin - room.width())));
    QScrollBar* down = ScrollBox->verticalScrollBar();
    // Vertically the page moves only if the place is out of sight. At position 200 with 400 in
    // height and a margin of 8, a top of 100 scrolls to 92, and a place from 630 to 649 scrolls to
    // 258. For a place taller than the view the min keeps its top in sight. The scroll bar itself
    // limits values outside its range.
    if (place.top() - margin < down->value())
        down->setValue(place.top() - margin);
    else if (place.bottom() + 1 + margin > down->value() + room.height())
        down->setValue(std::min(place.top() - margin, place.bottom() + 1 + margin - room.height()));
}
