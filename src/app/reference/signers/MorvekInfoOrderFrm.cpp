/*
 * Shows the card of a person who signs documents and creates, edits, views or deletes the record
 * behind it. ShowInfo is the entry: it loads or prepares `Order` and `LinkedUser`, fills and locks
 * the controls, and takes a snapshot for the test of unsaved changes. SaveOrder checks the
 * controls, reads them into a copy of `Order` and writes that with the user link in one
 * transaction. The chosen organisation and user are read back from the Tag of their edits. A
 * deletion returns from ShowInfo before the card opens.
 */
#include "app/reference/signers/MorvekInfoOrderFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "app/data/Caches.h"
#include "app/data/Constants.h"
#include "app/data/DBOrganisations.h"
#include "app/data/Login.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/data/Sql.h"
#include "app/reference/common/PersonTexts.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "app/reference/operators/MorvekSelectUserFrm.h"
#include "platform/runtime/Text.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

// Has to stay below zero: tests such as `u_id > 0` then skip it when links are added or removed.
constexpr int SeveralUsers = -1;
constexpr const char* LockConflictMessage =
    "Саме зараз хтось змінює цей запис про особу або зв'язані із ним дані.\nЗачекайте й повторіть спробу.";

QString TitleOf(int mode)
{
    if (mode == IEM_New)
        return "Реєстрація нової особи, що підписує документи";
    return mode == IEM_Edit ? "Виправлення особи, що підписує документи" : "Перегляд особи, що підписує документи";
}

// No linked user gives an empty CDBUser, and a single one is returned as it is. Several become one
// combined user whose name lists them all and whose id makes LockControls hide the buttons that
// change the link.
CDBUser LoadLinkedUser(int ord_id)
{
    const std::vector<CDBUser> users = DBLoadOrderUsers(ord_id);
    if (users.size() <= 1)
        return users.empty() ? CDBUser() : users.front();
    QStringList names;
    for (const CDBUser& user : users)
        names << user.u_name;
    CDBUser several;
    several.u_id = SeveralUsers;
    several.u_name = Localize("Декілька користувачів: ") + names.join(", ");
    return several;
}

// Rounds to the nearest hundredth: 12.346 becomes 1234.6, then 1235.1, then 1235 and at last
// 12.35. A null passes unchanged, so that it is still recognised as one.
double RoundToKopecks(double amount)
{
    return IS_DB_NULL(amount) ? amount : std::floor(amount * 100 + 0.5) / 100;
}

} // namespace

TInfoOrderForm::TInfoOrderForm(QWidget* owner) : TRecordCardForm(owner)
{
    setObjectName("InfoOrderForm");
    DatePicker->NullDate = DateFinishPicker->NullDate = DB_NULL_DATE;
    for (TEditExt* edit : {ExecPersonFullEdit, ExecPersonNameEdit, ExecPersonPostEdit})
        edit->SetMaxLength(255);
    ExecAuthorizationCombo->SetMaxLength(255);
    ExecMaxPriceEdit->SetInputType(eitDouble);
    ExecMaxPriceEdit->SetAsDoublePrecision(2);
    ExecMaxPriceEdit->SetOptions(ExecMaxPriceEdit->GetOptions() + eeReplaceDefWithEmpty);
    TextMemo->SetScrollBars(ssVertical);
    TextMemo->SetOptions({meoAutoVertScroll});
    Arrange();
}

void TInfoOrderForm::Arrange()
{
    SetWidthInChars(ExecMaxPriceEdit, 16);
    QLayout* validity =
        Fields({{"Дата початку дії",
                 Row({DatePicker, Gap(), "Дата закінчення дії", DateFinishPicker, Gap(), CancelChk, Spring()})},
                {"Зв'язано з користувачем", Row({Grow(UserEdit), UserSelBtn, UserDelBtn})}});
    QLayout* person = Fields({{"Назва", Row({Grow(OFirmEdit), OFSelectBtn})},
                              {ExecPersonFullLabel, ExecPersonFullEdit},
                              {ExecPersonNameLabel, ExecPersonNameEdit},
                              {ExecPersonPostLabel, ExecPersonPostEdit},
                              {ExecAuthorizationLabel, ExecAuthorizationCombo},
                              {{}, Row({"Максимальна сума за договором, грн", ExecMaxPriceEdit, Spring()})}});
    MoveToEndOfTabOrder({GotoEditButton});
    SetContent(
        Column({validity, Group(this, "OFirmGrp", "Організація/дані особи", person), "Примітки", Grow(TextMemo)}),
        GotoEditButton);
    // Needs the layout, so it follows SetContent. expandedTo takes the larger value on each side:
    // a layout that needs 600 by 380 gives a minimum of 600 by 400.
    SetFormSize({680, 470}, QSize(570, 400).expandedTo(layout()->minimumSize()));
}

// For a new record `ord_id` names the one to copy, or is zero or less for a blank card.
int TInfoOrderForm::ShowInfo(int ord_id, int mode, int)
{
    // An id left from an earlier showing would make SaveOrder write to that record.
    NewOrderId = WrittenOrderId = DB_NULL_INT;
    if (!SetEditMode(mode))
        return mrAbort;
    if (mode == IEM_New)
        PrepareNew(ord_id);
    else
        Load(ord_id);
    if (mode == IEM_Delete)
        return DeleteOrder(ord_id);

    setWindowTitle(Localize(TitleOf(mode)));
    FillControls();
    LockControls();
    // A copy only fills the controls; the save inserts a row.
    if (mode == IEM_New)
        Order = {};
    // Read back from the controls and not taken from `Order`, so that trimming and rounding alone
    // do not count as changes: a stored "Директор " is compared as "Директор" on both sides.
    OpenedOrder = ReadOrderFromControls();
    OpenedUserId = UserEdit->Tag;
    return ShowCard(mode == IEM_New ? static_cast<QWidget*>(DatePicker) : ExecPersonFullEdit);
}

void TInfoOrderForm::PrepareNew(int originalId)
{
    Order = {};
    LinkedUser = {};
    if (originalId <= 0) {
        if (OwnedFirms.size() == 1)
            Order.ord_of_id = OwnedFirms.front().of_id;
        return;
    }
    Order = DBLoadOrder(originalId);
    if (!Order.IsLoaded())
        throw Exception(Localize("Оригінальнй запис про особу відсутній в базі"));
    // A copy does not inherit the term of its original, and CheckFields then asks for a start
    // date.
    Order.ord_date = Order.ord_date_finish = DB_NULL_DATE;
    // The original may belong to an organisation outside the operator's subtree; clearing it makes
    // CheckFields ask for another.
    if (!IsInOperatorSubtree(Order.ord_of_id))
        Order.ord_of_id = DB_NULL_INT;
}

void TInfoOrderForm::Load(int ord_id)
{
    Order = DBLoadOrder(ord_id);
    if (!Order.IsLoaded())
        throw Exception(Localize("Запис про особу відсутній в базі"));
    // Editing and deleting both pass here and need an organisation from the operator's subtree;
    // viewing does not.
    if (EditMode != IEM_View && !IsInOperatorSubtree(Order.ord_of_id))
        throw Exception(Localize("Ви не маєте права виправляти осіб цієї огранізації"));
    LinkedUser = LoadLinkedUser(ord_id);
}

void TInfoOrderForm::FillControls()
{
    DatePicker->SetDate(Order.ord_date);
    DateFinishPicker->SetDate(Order.ord_date_finish);
    CancelChk->SetChecked(Order.ord_canceled);
    ShowUser(LinkedUser);
    // Goes before the text of ExecAuthorizationCombo is set, because it also offers that box the
    // choices for the kind of organisation.
    ShowFirm(Order.ord_of_id);
    ExecPersonFullEdit->SetText(Order.ord_person_full);
    ExecPersonNameEdit->SetText(Order.ord_person_name);
    ExecPersonPostEdit->SetText(Order.ord_person_post);
    ExecAuthorizationCombo->SetText(Order.ord_authorization);
    ExecMaxPriceEdit->SetAsDouble(Order.ord_max_price);
    TextMemo->SetText(Order.ord_text);
}

void TInfoOrderForm::LockControls()
{
    const bool viewing = EditMode == IEM_View;
    const auto lock = [viewing](auto*... fields) { (fields->SetReadOnly(viewing), ...); };
    lock(DatePicker, DateFinishPicker, CancelChk, ExecPersonFullEdit, ExecPersonNameEdit, ExecPersonPostEdit,
         ExecAuthorizationCombo, ExecMaxPriceEdit, TextMemo);
    // A viewer sees the mark only if it is set; an editor needs it in order to set it.
    CancelChk->setVisible(!viewing || Order.ord_canceled);
    OFSelectBtn->setVisible(!viewing);
    // The card holds one link, so with several linked users the buttons go away and LinkChanged
    // stays false.
    for (QPushButton* button : {UserSelBtn, UserDelBtn})
        button->setVisible(!viewing && LinkedUser.u_id != SeveralUsers);

    const CSignerLabels labels{ExecPersonFullLabel, ExecPersonNameLabel, ExecPersonPostLabel, ExecAuthorizationLabel};
    labels.Explain(DB_PERSON_KIND_LEGAL);
    labels.LendHints({ExecPersonFullEdit, ExecPersonNameEdit, ExecPersonPostEdit, ExecAuthorizationCombo}, !viewing);
}

void TInfoOrderForm::ShowFirm(int of_id)
{
    const CDBOwnedFirm firm = GetOwnedFirm(of_id);
    ShowId(OFirmEdit, of_id, firm.of_shortname);
    OfferAuthorizations(ExecAuthorizationCombo, firm.of_kind);
}

void TInfoOrderForm::ShowUser(const CDBUser& user)
{
    ShowId(UserEdit, user.u_id, user.u_name);
    UserDelBtn->setEnabled(user.u_id > 0);
}

void TInfoOrderForm::OFSelectBtnClick()
{
    if (const int chosen = SelectOwnedFirmForm->SelectOwnedFirm(CurrentUser.u_of_id, OFirmEdit->Tag);
        !IS_DB_NULL(chosen))
        ShowFirm(chosen);
}

void TInfoOrderForm::UserSelBtnClick()
{
    const int chosen = TSelectUserForm::KeptBy(this).SelectUser(OFirmEdit->Tag);
    if (IS_DB_NULL(chosen))
        return;
    const CDBUser user = DBLoadUser(chosen);
    // With no organisation chosen yet, the user brings in their own. The subtree is checked first,
    // so a refusal leaves the card as it was.
    if (IS_DB_NULL(OFirmEdit->Tag)) {
        if (!IsInOperatorSubtree(user.u_of_id))
            throw Exception(
                Localize("Користувач належить організації, для якої ви не маєте права створювати документи"));
        ShowFirm(user.u_of_id);
    }
    ShowUser(user);
}

void TInfoOrderForm::CheckFields()
{
    const TDateTime start = DatePicker->GetDate();
    const TDateTime finish = DateFinishPicker->GetDate();
    if (IS_DB_NULL(start))
        Refuse(DatePicker, "Не введено дату початку дії");
    // The finish may be missing but not equal to the start: from 01.03 to 01.03 is refused.
    if (!IS_DB_NULL(finish) && finish <= start)
        Refuse(DateFinishPicker, "Дата закінчення дії повинна бути пізніша за дату початку");
    if (IS_DB_NULL(OFirmEdit->Tag))
        Refuse(OFirmEdit, "Не введено організацію");
    CheckPerson();
    if (ExecMaxPriceEdit->GetAsDouble() < 0)
        Refuse(ExecMaxPriceEdit, "Введено невірну максимальну суму");
    if (LinkChanged() && UserEdit->Tag > 0 && DBLoadUser(UserEdit->Tag).u_of_id != OFirmEdit->Tag)
        Refuse(UserEdit, "Вказаний користувач належить іншій ніж вказана організації");
}

void TInfoOrderForm::CheckPerson()
{
    // For a legal organisation all four fields are required, for another kind only the name.
    const bool legal = GetOwnedFirm(OFirmEdit->Tag).of_kind == DB_PERSON_KIND_LEGAL;
    const auto require = [](bool needed, auto* field, const QString& message) {
        if (needed && Trim(field->GetText()).isEmpty())
            Refuse(field, message);
    };
    require(legal, ExecAuthorizationCombo, "Не введено документ \"на підставі\" ");
    require(legal, ExecPersonFullEdit, "Не введено повне ім'я та посаду особи, що укладає договір");
    require(true, ExecPersonNameEdit, "Не введено ім'я особи, що укладає договір");
    require(legal, ExecPersonPostEdit, "Не введено посаду особи, що укладає договір");
}

CDBOrder TInfoOrderForm::ReadOrderFromControls() const
{
    // Starting from `Order` keeps its id and whatever the card has no control for.
    CDBOrder order = Order;
    order.ord_date = DatePicker->GetDate();
    order.ord_date_finish = DateFinishPicker->GetDate();
    order.ord_of_id = OFirmEdit->Tag;
    order.ord_person_full = Trim(ExecPersonFullEdit->GetText());
    order.ord_person_name = Trim(ExecPersonNameEdit->GetText());
    order.ord_person_post = Trim(ExecPersonPostEdit->GetText());
    order.ord_authorization = Trim(ExecAuthorizationCombo->GetText());
    order.ord_max_price = RoundToKopecks(ExecMaxPriceEdit->GetAsDouble());
    order.ord_text = TextMemo->GetText();
    order.ord_canceled = CancelChk->GetChecked();
    return order;
}

bool TInfoOrderForm::LinkChanged() const
{
    return UserEdit->Tag != LinkedUser.u_id;
}

bool TInfoOrderForm::HasUnsavedChanges() const
{
    return EditMode != IEM_View && !SaveOutcomeUnknown &&
           (!ReadOrderFromControls().HasSameData(OpenedOrder) || UserEdit->Tag != OpenedUserId);
}

TSaveAnswer TInfoOrderForm::SaveOrder()
{
    if (!CheckStillConnected())
        return saNothing;
    CheckFields();
    CDBOrder order = ReadOrderFromControls();
    // In an edit, nothing is written while data and link are unchanged. For a new record `Order`
    // is blank, so a copy that nobody touched still differs from it and gets written.
    if (order.HasSameData(Order) && !LinkChanged())
        return saNothing;

    // A save that ended in saStay has left its id here; using it again keeps the next attempt on
    // the same record.
    if (!IS_DB_NULL(WrittenOrderId))
        order.ord_id = WrittenOrderId;
    // A transaction refused for a clash is run again from the start.
    const CDBOrder orderToWrite = order;
    const TSaveAnswer answer = WriteInTransaction(
        LockConflictMessage,
        [&] {
            // DBSaveOrder gives a new order its id, so a repeated run has to begin with the
            // untouched order; otherwise it would carry the id from the run that was undone.
            order = orderToWrite;
            DBSaveOrder(order);
            // Replacing user 5 by user 8 removes the first link and adds the second; clearing the
            // user only removes one.
            if (LinkChanged() && LinkedUser.u_id > 0)
                DBUnlinkUserOrder(LinkedUser.u_id, order.ord_id);
            if (LinkChanged() && UserEdit->Tag > 0)
                DBLinkUserOrder(UserEdit->Tag, order.ord_id);
        },
        &SaveOutcomeUnknown);
    if (answer == saStay)
        WrittenOrderId = order.ord_id;
    if (answer == saSaved && EditMode == IEM_New)
        NewOrderId = order.ord_id;
    return answer;
}

int TInfoOrderForm::DeleteOrder(int ord_id)
{
    // Both uses are looked up before the question, so the operator is not asked to confirm a
    // deletion that is then refused.
    if (DBSelectInt("select exists(select 1 from documents where dc_ord_id= :ord_id) exst", {{"ord_id", ord_id}}))
        throw Exception(Localize("Цей запис про особу вже використано в договорах. Видалення заборонено."));
    if (DBSelectInt("select exists(select 1 from user_orders where uo_ord_id= :ord_id) exst", {{"ord_id", ord_id}}))
        throw Exception(Localize("Цей запис про особу вже зв'язаний з користувачами. Видалення заборонено."));
    const QString question = "Ви напевне бажаєте видалити цей запис про особу?";
    if (MsgBoxExt(Localize(question), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return mrCancel;
    const TSaveAnswer answer = WriteInTransaction(LockConflictMessage, [=] {
        DBExecute("delete from orders where ord_id=:ord_id", {{"ord_id", ord_id}});
    });
    // mrCancel above tells that the operator declined, mrAbort that the transaction did not end in
    // saSaved.
    return answer == saSaved ? mrOk : mrAbort;
}
