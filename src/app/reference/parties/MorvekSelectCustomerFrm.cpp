/*
 * Lists the parties of earlier contracts, narrows them by the filter fields and gives the chosen
 * one to the caller. SelectCustomer loads the groups into `Customers`, fills a row for each and
 * runs the list; GetSelectedCustomer has to follow it on the same form, because SelectedIndex
 * points into that vector. ListColumns drives both the fields of the data set and their values, so
 * the two stay in the same order. When no row was taken, the filter texts themselves serve as the
 * party.
 */
#include "app/reference/parties/MorvekSelectCustomerFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Controls/edits/EditExt.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Constants.h"
#include "app/data/DBDocuments.h"
#include "app/data/Login.h"
#include "app/reference/common/GridRoutines.h"
#include "app/reference/common/PersonTexts.h"
#include "platform/ui/Action.h"
#include "platform/ui/BusyCursor.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>

namespace {

// Stands for no restriction by kind, so it has to differ from the ids of the real kinds.
constexpr int AnyKind = 0;

// Taking the member as a template argument makes each instance a plain function, which is what
// CListColumn::Value can point to.
template <QString CDBCustomer::*Member>
Variant Stored(const CDBCustomer& customer)
{
    return customer.*Member;
}

Variant KindName(const CDBCustomer& customer)
{
    return PersonKindName(customer.cust_kind);
}

// `cust_code` is the tax number of a natural person and the registry code of anybody else.
Variant RegistryCode(const CDBCustomer& customer)
{
    // A natural person with the code "1234567890" has nothing here, and TaxNumber shows the code;
    // a legal one with "12345678" shows it here and `cust_code_tax` there. For other kinds the
    // code shows here and the tax number stays empty.
    return customer.cust_kind == DB_PERSON_KIND_NATURAL ? QString() : customer.cust_code;
}

Variant TaxNumber(const CDBCustomer& customer)
{
    if (customer.cust_kind == DB_PERSON_KIND_NATURAL)
        return customer.cust_code;
    return customer.cust_kind == DB_PERSON_KIND_LEGAL ? customer.cust_code_tax : QString();
}

Variant PassportDate(const CDBCustomer& customer)
{
    // The marker for a missing date becomes a Null, so it is not listed as if it were a date.
    return IS_DB_NULL(customer.cust_passport_date) ? Null() : Variant(customer.cust_passport_date);
}

// One column of the list: its field, its look and the function that computes the cell. The order
// of the entries matters to LoadCustomers, which fills the fields by position.
const struct CListColumn {
    const char* Field;
    const char* Caption;
    int Width;
    Variant (*Value)(const CDBCustomer&);
    TFieldType Type = ftWideString;
} ListColumns[] = {
    {"cust_kind", "Юр/Фіз особа", 70, KindName},
    {"cust_name", "Назва/ПІБ", 230, Stored<&CDBCustomer::cust_name>},
    {"cust_address", "Адреса", 200, Stored<&CDBCustomer::cust_address>},
    {"cust_edrpou", "Код ЄДРПОУ", 91, RegistryCode},
    {"cust_code_tax", "ІПН", 95, TaxNumber},
    {"cust_passport", "Паспорт", 134, Stored<&CDBCustomer::cust_passport>},
    {"cust_passport_authority", "Ким виданий паспорт", 140, Stored<&CDBCustomer::cust_passport_authority>},
    {"cust_passport_date", "Дата видачі паспорту", 140, PassportDate, ftDate},
    {"cust_tax_payer", "Вид платнику податку", 157, Stored<&CDBCustomer::cust_tax_payer>},
    {"cust_person_full", "В особі (Посада та ПІБ)", 177, Stored<&CDBCustomer::cust_person_full>},
    {"cust_person_name", "В особі (ПІБ)", 131, Stored<&CDBCustomer::cust_person_name>},
    {"cust_person_post", "В особі (Посада)", 111, Stored<&CDBCustomer::cust_person_post>},
    {"cust_authorization", "Діє на підставі", 187, Stored<&CDBCustomer::cust_authorization>},
    {"cust_bank_account", "Рахунок", 150, Stored<&CDBCustomer::cust_bank_account>},
    {"cust_bank_name", "Банк", 200, Stored<&CDBCustomer::cust_bank_name>},
    {"cust_bank_code", "МФО банку", 95, Stored<&CDBCustomer::cust_bank_code>},
    {"cust_phone", "Телефон/факс", 137, Stored<&CDBCustomer::cust_phone>},
    {"cust_email", "E-mail", 162, Stored<&CDBCustomer::cust_email>},
    {"cust_contact", "Контактна особа", 160, Stored<&CDBCustomer::cust_contact>},
    {"cust_mail_address", "Адреса дли листування", 177, Stored<&CDBCustomer::cust_mail_address>},
};

} // namespace

TSelectCustomerForm::TSelectCustomerForm(QWidget* owner) : TPickListForm(owner, "CustGrid", "Вибрати відміченого")
{
    setObjectName("SelectCustomerForm");
    setWindowTitle("Інформація про замовника");
    AddColumns();
    AddRemoveAction();

    CustKindCombo->EmptyItemId = AnyKind;
    CustKindCombo->Items.AddObject({}, AnyKind);
    AddPersonKinds(CustKindCombo);
    CustKindCombo->SetItemId(AnyKind);
    CustKindCombo->SetWidthInChars(15);
    CustKindCombo->OnChange = [this] { FilterFieldChange(); };

    SetContent(
        "Виберіть замовника з існуючих документів",
        Fields({{MakeNameLabel("FilterLabel", "Найменування"), Row({CustKindCombo, Grow(CustNameEdit)})},
                {MakeLabel(this, "CustAddrLabel", "Адреса"), CustAddrEdit},
                {MakeLabel(this, "CustCodeLabel", "ІПН/ЄДРПОУ"),
                 Row({Grow(CustCodeEdit), Gap(6), MakeLabel(this, "CustPaspLabel", "Паспорт"), Grow(CustPaspEdit)})}}));
    SetFormSize({800, 520});
    RestoreState();
}

void TSelectCustomerForm::AddColumns()
{
    // Has to come right before the columns, as LoadCustomers finds it by counting back from the
    // end. It holds the numeric kind for the filter, while `cust_kind` holds the name.
    DataSet.FieldDefs.Add("cust_kind_id", ftInteger);
    for (const CListColumn& column : ListColumns) {
        DataSet.FieldDefs.Add(column.Field, column.Type, column.Type == ftWideString ? 1024 : 0);
        TColumnEx* shown = Grid->AddColumn(column.Field, column.Caption, column.Width);
        // The two kinds are short enough to be read without the hint, whatever the font.
        if (column.Value == KindName)
            shown->WidenToFit({PersonKindName(DB_PERSON_KIND_NATURAL), PersonKindName(DB_PERSON_KIND_LEGAL)});
    }
    SetDefaultOrder("cust_name");
}

void TSelectCustomerForm::AddRemoveAction()
{
    TAction* remove = ActionList->Add(
        {.Name = "ActRemove", .Caption = "Прибрати з переліку", .OnExecute = [this] { ActRemoveExecute(); }});
    // ActRemoveExecute needs a current row, so the action is enabled only while there are rows.
    remove->OnUpdate = [this, remove] { remove->setEnabled(HasRows()); };
    SetContextActions(Grid, {remove});
}

bool TSelectCustomerForm::LoadCustomers(int of_id)
{
    const CBusyCursor busy;
    Customers = DBLoadKnownCustomers(of_id);
    // With 20 entries in ListColumns, the start is end() - 21, which is `cust_kind_id`, and each
    // step forward reaches the next column. Counting from the end leaves room for fields that
    // stand before it.
    FillRows(int(Customers.size()), [this](int index) {
        const CDBCustomer& customer = Customers[index].Customer;
        // The fields of the columns follow this one, in their order.
        auto field = DataSet.GetFields().end() - std::size(ListColumns) - 1;
        (*field)->SetAsInteger(customer.cust_kind);
        for (const CListColumn& column : ListColumns)
            (*++field)->SetValue(column.Value(customer));
    });
    return !Customers.empty();
}

bool TSelectCustomerForm::SelectCustomer(int of_id, const QString& name)
{
    if (!LoadCustomers(of_id)) {
        MsgBoxExt(Localize("Даних по замовниках в існуючих договорах не знайдено"));
        return false;
    }
    CustNameEdit->SetText(name);
    CustNameEdit->selectAll();
    return ShowList(CustNameEdit);
}

QStringList TSelectCustomerForm::FilterConditions() const
{
    QStringList conditions;
    if (CustKindCombo->GetItemId() != AnyKind)
        conditions << "cust_kind_id = " + QString::number(CustKindCombo->GetItemId());
    conditions << Contains("cust_name", CustNameEdit) << Contains("cust_address", CustAddrEdit);
    // One number is looked up in both columns, since it may be a tax number or a registry code.
    // The parentheses keep the `or` in one piece when the conditions are joined.
    if (!CustCodeEdit->GetText().isEmpty())
        conditions << "(" + Contains("cust_edrpou", CustCodeEdit) + " or " + Contains("cust_code_tax", CustCodeEdit) +
                          ")";
    return conditions << Contains("cust_passport", CustPaspEdit);
}

// Texts without a filter field stay as CDBCustomer starts them, and GetSelectedCustomer copies
// those over the record too.
CDBCustomer TSelectCustomerForm::TypedCustomer() const
{
    CDBCustomer typed;
    typed.cust_kind = CustKindCombo->GetItemId();
    typed.cust_name = CustNameEdit->GetText();
    typed.cust_address = CustAddrEdit->GetText();
    typed.cust_code = CustCodeEdit->GetText();
    typed.cust_passport = CustPaspEdit->GetText();
    return typed;
}

void TSelectCustomerForm::GetSelectedCustomer(CDBCustomer& customer) const
{
    const CDBCustomer chosen = SelectedIndex < 0 ? TypedCustomer() : Customers[SelectedIndex].Customer;
    // The kind and the date are copied by name because the loop below takes only text columns. A
    // new text column is copied with no change here; one of another type needs its own line.
    customer.cust_kind = chosen.cust_kind;
    customer.cust_passport_date = chosen.cust_passport_date;
    // All of a party's texts are its data; what identifies the row is numbers.
    for (const CDBColumn& column : customer.Table().Columns) {
        if (const auto* text = std::get_if<QString CDBCustomInfo::*>(&column.Member))
            customer.** text = chosen.**text;
    }
}

void TSelectCustomerForm::ActRemoveExecute()
{
    const int index = CurrentIndex();
    const QString question =
        "Якщо ви приберете цього замовника з переліку, в подальшому його не буде пропоновано для вибору ані для вас, "
        "ані для будь-кого з вашої організації.\nВи напевне бажаєте прибрати цього замовника з переліку?";
    if (MsgBoxExt(Localize(question), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    // The whole group is hidden, since one row left over would bring the party back at the next
    // load.
    for (int cust_id : Customers[index].CustomerIds)
        DBHideCustomer(cust_id, CurrentUser.u_of_id);
    // `Customers` keeps the entry, so the other parties stay at the same index in it.
    DeleteRow(index);
}
