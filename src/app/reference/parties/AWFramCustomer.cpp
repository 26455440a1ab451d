/*
 * Shows one party of a document for editing and keeps the record behind `Customer` in step with
 * the controls. ForEachTextField pairs the text controls with their record members, and showing,
 * storing, locking, the emptiness test and the change handlers all walk that one list. The
 * passport date and the kind are not texts, so the methods treat them apart. ApplyPersonKind fits
 * the view to the kind of person. While `Customer` is null the controls still work, but nothing is
 * written.
 */
#include "app/reference/parties/AWFramCustomer.h"

#include "Common/localization/Localization.h"
#include "app/data/Constants.h"
#include "app/data/Login.h"
#include "app/reference/parties/MorvekSelectCustomerFrm.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Hints.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>

// `visit` gets controls of two types, TEditExt and TComboBoxExt, so it has to accept both. A text
// field added to this list is shown, stored, locked and tested for emptiness with no further code;
// one left out takes part in none of that.
template <class Visitor>
void TAWFrameCustomer::ForEachTextField(Visitor visit) const
{
    visit(CustNameEdit, &CDBCustomer::cust_name);
    visit(CustAddrEdit, &CDBCustomer::cust_address);
    visit(CustCodeEdit, &CDBCustomer::cust_code);
    visit(CustCodeTaxEdit, &CDBCustomer::cust_code_tax);
    visit(CustPaspNumberEdit, &CDBCustomer::cust_passport);
    visit(CustPaspAuthorityEdit, &CDBCustomer::cust_passport_authority);
    visit(CustTaxPayerCombo, &CDBCustomer::cust_tax_payer);
    visit(CustAuthorizationCombo, &CDBCustomer::cust_authorization);
    visit(CustPersonFullEdit, &CDBCustomer::cust_person_full);
    visit(CustPersonNameEdit, &CDBCustomer::cust_person_name);
    visit(CustPersonPostEdit, &CDBCustomer::cust_person_post);
    visit(CustBankAccountNumberEdit, &CDBCustomer::cust_bank_account);
    visit(CustBankNameEdit, &CDBCustomer::cust_bank_name);
    visit(CustBankCodeEdit, &CDBCustomer::cust_bank_code);
    visit(CustPhoneEdit, &CDBCustomer::cust_phone);
    visit(CustEmailEdit, &CDBCustomer::cust_email);
    visit(CustContactEdit, &CDBCustomer::cust_contact);
    visit(CustMailAddressEdit, &CDBCustomer::cust_mail_address);
}

TAWFrameCustomer::TAWFrameCustomer(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    AddPersonKinds(CustKindCombo);
    AddTaxPayerKinds(CustTaxPayerCombo);
    // The common limit goes first: the loop also covers the three controls that get 2048 below and
    // would put them back to 1024 if it ran later.
    ForEachTextField([](auto* field, auto) { field->SetMaxLength(1024); });
    CustAddrEdit->SetMaxLength(2048);
    CustTaxPayerCombo->SetMaxLength(2048);
    CustAuthorizationCombo->SetMaxLength(2048);
    CustPaspDatePicker->NullDate = DB_NULL_DATE;
    SetHint(CustSelectBtn, "Вибрати замовника з існуючих договорів");
    SetHint(DelCustomerButton, "Видалити особу");
    SetTabStop(DelCustomerButton, false);
    DelCustomerButton->hide();

    Arrange();
    ConnectFields();
    // `Customer` is still null here, so this only sets up the view: a null kind counts as not
    // legal and gets the passport fields.
    ApplyPersonKind(DB_NULL_INT);
}

void TAWFrameCustomer::Arrange()
{
    CustKindCombo->SetWidthInChars(15);
    SetWidthInChars(DelCustomerButton, 2);
    SetWidthInChars(CustBankCodeEdit, 8);
    CustPanel->setLayout(Fields({
        {CustNameLabel, Row({CustKindCombo, Grow(CustNameEdit), CustSelectBtn, DelCustomerButton})},
        {MakeLabel(CustPanel, "CustAddrLabel", "Адреса"), CustAddrEdit},
        {CustCodeLabel, Row({Grow(CustCodeEdit), Gap(6), CustCodeTaxLabel, Grow(CustCodeTaxEdit), CustPaspNumberLabel,
                             Grow(CustPaspNumberEdit)})},
        {CustPaspAuthorityLabel, Row({Grow(CustPaspAuthorityEdit), CustPaspDateLabel, CustPaspDatePicker})},
        {MakeLabel(CustPanel, "CustTaxPayerLabel", "Вид платника податку"), CustTaxPayerCombo},
        {CustPersonFullLabel, CustPersonFullEdit},
        {CustPersonNameLabel, Row({Grow(CustPersonNameEdit), Gap(6), CustPersonPostLabel, Grow(CustPersonPostEdit)})},
        {CustAuthorizationLabel, CustAuthorizationCombo},
        {MakeLabel(CustPanel, "CustBankAccountNumberLabel", "Рахунок"),
         Row({Grow(CustBankAccountNumberEdit), Gap(6), MakeLabel(CustPanel, "CustBankNameLabel", "Банк"),
              Grow(CustBankNameEdit), Gap(6), MakeLabel(CustPanel, "CustBankCodeLabel", "МФО"), CustBankCodeEdit,
              CustBankSelButton})},
        {MakeLabel(CustPanel, "CustPhoneLabel", "Телефон/факс"),
         Row({Grow(CustPhoneEdit, 2), Gap(6), MakeLabel(CustPanel, "CustContactLabel", "Контактна особа"),
              Grow(CustContactEdit, 3)})},
        {MakeLabel(CustPanel, "CustEmailLabel", "E-mail"),
         Row({Grow(CustEmailEdit, 2), Gap(6), MakeLabel(CustPanel, "CustMailAddressLabel", "Адреса для листування"),
              Grow(CustMailAddressEdit, 3)})},
    }));
    setLayout(Flush(Column({CustPanel, Spring()})));
}

void TAWFrameCustomer::ConnectFields()
{
    ForEachTextField([this](auto* field, auto member) {
        // Each handler keeps its own control and member pointer. A read-only field shows text
        // without writing it back, and blanks around a value are dropped, so " 123 " reaches the
        // record as "123".
        field->OnChange = [this, field, member] {
            if (Customer && !field->GetReadOnly())
                Customer->*member = Trim(field->GetText());
        };
    });
    CustPaspDatePicker->OnChange = [this] {
        if (Customer && !CustPaspDatePicker->GetReadOnly())
            Customer->cust_passport_date = CustPaspDatePicker->GetDate();
    };
    CustKindCombo->OnChange = [this] { CustKindComboChange(); };
}

// ShowCustomer calls this too, so the view follows the kind even if setting the combo box raised
// no change.
void TAWFrameCustomer::CustKindComboChange()
{
    if (Customer)
        Customer->cust_kind = CustKindCombo->GetItemId();
    ApplyPersonKind(CustKindCombo->GetItemId());
}

// Only the legal kind hides the passport and shows the tax code; a natural person, a null and
// other kinds get the passport fields. Hiding does not clear a control, which is why IsEmpty looks
// at visibility.
void TAWFrameCustomer::ApplyPersonKind(int kind)
{
    const bool legal = kind == DB_PERSON_KIND_LEGAL;
    CustCodeTaxLabel->setVisible(legal);
    CustCodeTaxEdit->setVisible(legal);
    for (QWidget* control :
         std::initializer_list<QWidget*>{CustPaspNumberLabel, CustPaspNumberEdit, CustPaspAuthorityLabel,
                                         CustPaspAuthorityEdit, CustPaspDateLabel, CustPaspDatePicker})
        control->setVisible(!legal);
    CustCodeLabel->setText(PersonCodeCaption(kind));
    CustPersonFullLabel->setText(Localize(legal ? "В особі" : "В особі представника"));
    FSignerLabels.Explain(kind);
    UpdateSignerHints();
    OfferAuthorizations(CustAuthorizationCombo, kind);
}

void TAWFrameCustomer::UpdateSignerHints()
{
    FSignerLabels.LendHints({CustPersonFullEdit, CustPersonNameEdit, CustPersonPostEdit, CustAuthorizationCombo},
                            !CustPersonFullEdit->GetReadOnly());
}

void TAWFrameCustomer::ShowCustomer()
{
    if (!Customer)
        return;
    // A copy, because the fields write to the record as they are set.
    const CDBCustomer shown = *Customer;
    CustKindCombo->SetItemId(shown.cust_kind);
    ForEachTextField([&](auto* field, auto member) { field->SetText(shown.*member); });
    CustPaspDatePicker->SetDate(shown.cust_passport_date);
    CustKindComboChange();
}

// Unlike the change handlers of the texts and the date, this writes read-only fields as well.
void TAWFrameCustomer::StoreCustomer()
{
    if (!Customer)
        return;
    Customer->cust_kind = CustKindCombo->GetItemId();
    Customer->cust_passport_date = CustPaspDatePicker->GetDate();
    ForEachTextField([this](auto* field, auto member) { Customer->*member = Trim(field->GetText()); });
}

bool TAWFrameCustomer::IsEmpty() const
{
    // isHidden is true for a control that was itself hidden, not for one whose window is not open
    // yet, so the test also works before the frame is on screen. A passport number left over under
    // the legal kind does not count.
    bool empty = CustPaspDatePicker->isHidden() || !CustPaspDatePicker->GetChecked();
    ForEachTextField([&](auto* field, auto) { empty &= field->isHidden() || Trim(field->GetText()).isEmpty(); });
    return empty;
}

void TAWFrameCustomer::SetReadOnly(bool readOnly)
{
    ForEachTextField([=](auto* field, auto) { field->SetReadOnly(readOnly); });
    CustKindCombo->SetReadOnly(readOnly);
    CustPaspDatePicker->SetReadOnly(readOnly);
    for (QPushButton* button : {CustSelectBtn, static_cast<QPushButton*>(CustBankSelButton)}) {
        button->setVisible(!readOnly);
        button->setEnabled(!readOnly);
    }
    // Comes after the calls above because it reads the read-only state of CustPersonFullEdit.
    UpdateSignerHints();
}

void TAWFrameCustomer::SetNameCaption(const QString& caption)
{
    CustNameLabel->setText(caption);
}

void TAWFrameCustomer::CustSelectBtnClick()
{
    TSelectCustomerForm picker(this);
    picker.SetPlacementSaving(true);
    // `Customer` is tested after the dialog has closed, so a record dropped while the picker was
    // open is not written.
    if (!picker.SelectCustomer(CurrentUser.u_of_id, Trim(CustNameEdit->GetText())) || !Customer)
        return;
    picker.GetSelectedCustomer(*Customer);
    ShowCustomer();
}
