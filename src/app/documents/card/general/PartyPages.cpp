/*
 * Keeps the tabs of the customer's and the third side in step with the list of persons that
 * Parties() returns. A bound tab's Tag is its person's index in that list and its frame's Customer
 * points into the list, so UpdateCustomerTabs must run after persons are added or removed. Each
 * side also has a tab that adds a person when it is selected. Buttons, menu and keys lead to the
 * same AddPerson and DeletePerson, while the check box adds or removes the whole third side.
 */
#include "app/documents/card/general/PartyPages.h"

#include "Common/controls/ControlUtils.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/model/Parties.h"
#include "app/documents/saving/Writing.h"
#include "app/reference/parties/AWFramCustomer.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Keys.h"

#include <QBoxLayout>
#include <QMenu>

namespace {

constexpr int Sides[] = {DB_CUST_SIDE_CUSTOMER, DB_CUST_SIDE_THIRD};
// Negative like the tags of the adding tabs, so the single test Tag < 0 rules out both kinds of
// tab without a person.
constexpr int UnboundTag = -200;
constexpr const char* DeleteCaption = "Видалити особу (Ctrl+Del)";

// Null for a null tab and for the tabs that add a person, which hold no frame.
TAWFrameCustomer* GetTabCustomerFrame(const TTabSheet* tab)
{
    return tab ? tab->findChild<TAWFrameCustomer*>() : nullptr;
}

QString AddKeyText(int side)
{
    return side == DB_CUST_SIDE_CUSTOMER ? " (Ctrl+Ins)" : " (Ctrl+Shift+Ins)";
}

// The table is built on each call because its pointers belong to the given frame. Some names share
// a control, and an unknown name gives null, the default of QHash::value. The match is exact, so
// callers pass lower case.
QWidget* ControlOfField(const TAWFrameCustomer& frame, const QString& name)
{
    const QHash<QString, QWidget*> controls = {{"person_kind", frame.CustNameEdit},
                                               {"person_name", frame.CustNameEdit},
                                               {"person_address", frame.CustAddrEdit},
                                               {"person_code", frame.CustCodeEdit},
                                               {"person_code_tax", frame.CustCodeTaxEdit},
                                               {"person_tax_payer", frame.CustTaxPayerCombo},
                                               {"person_passport", frame.CustPaspNumberEdit},
                                               {"person_passport_number", frame.CustPaspNumberEdit},
                                               {"person_passport_date", frame.CustPaspDatePicker},
                                               {"person_passport_authority", frame.CustPaspAuthorityEdit},
                                               {"person_authorization", frame.CustAuthorizationCombo},
                                               {"person_person_full", frame.CustPersonFullEdit},
                                               {"person_person_name", frame.CustPersonNameEdit},
                                               {"person_person_post", frame.CustPersonPostEdit},
                                               {"person_bank_account", frame.CustBankAccountNumberEdit},
                                               {"person_bank_account_number", frame.CustBankAccountNumberEdit},
                                               {"person_bank_name", frame.CustBankNameEdit},
                                               {"person_bank_code", frame.CustBankCodeEdit},
                                               {"person_phone", frame.CustPhoneEdit},
                                               {"person_email", frame.CustEmailEdit},
                                               {"person_contact", frame.CustContactEdit},
                                               {"person_mail_address", frame.CustMailAddressEdit}};
    return controls.value(name);
}

} // namespace

TPartyPages::TPartyPages(QWidget* parent, CCardDocument& card)
    : TPageControlExt(parent, "CustomerPages"), FCard(card),
      ThreeSidesChk(new TCheckBoxExt(this, "ThreeSidesChk", "Трьохсторонній договір")),
      CustomerPagePopup(Make<QMenu>(this, "CustomerPagePopup")),
      MnuItemAddCustomer(Make<QAction>(this, "MnuItemAddCustomer")),
      MnuItemDelCustomer(Make<QAction>(this, "MnuItemDelCustomer", QString(DeleteCaption)))
{
    SetImages(TCommonImagesDM::ImageList());
    setCornerWidget(ThreeSidesChk);
    for (const int side : Sides) {
        // The adding tab has to exist before AppendTab, which places a new tab in front of it. The
        // first person's tab made here is never freed, so Tabs.front() is valid for either side
        // throughout.
        TTabSheet* addTab = Side(side).AddTab = AddPage("AddCustomerTab" + QString::number(side));
        addTab->SetImageIndex(ciAdd);
        addTab->Tag = -side;
        AppendTab(side);
    }
    // Connected only after the tabs exist: a QTabWidget makes its first page current, and here
    // that is an adding tab, which would add a person at once.
    OnChange = [this] { CustomerPagesChange(); };

    CustomerPagePopup->addActions({MnuItemAddCustomer, MnuItemDelCustomer});
    GetTabs()->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(GetTabs(), &QWidget::customContextMenuRequested, this,
                   [this](QPoint point) { CustomerPagesContextPopup(point); });
    // Both menu actions work on the active page, so CustomerPagesContextPopup activates the
    // clicked tab before it opens the menu.
    ConnectGuarded(MnuItemAddCustomer, &QAction::triggered, this, [this] { AddPerson(SideOf(GetActivePage())); });
    ConnectGuarded(MnuItemDelCustomer, &QAction::triggered, this, [this] { DeletePerson(GetActivePage()); });
}

// An agreement shows and changes the persons of its main document; any other document uses its
// own.
std::vector<CDBCustomer>& TPartyPages::Parties() const
{
    return FCard.IsAgreement() ? FCard.dbMainCustomers : FCard.dbCustomers;
}

int TPartyPages::SideOf(const TTabSheet* tab) const
{
    // The tab must be bound to a person: a negative Tag makes at() throw.
    return Parties().at(tab->Tag).cust_side;
}

void TPartyPages::Fill()
{
    const bool editable = FCard.MainTermsEditable;
    // Ticked before OnClick is set, so that showing an existing third side does not add another
    // person. UpdateCustomerTabs reads the box for its captions, so it comes later.
    ThreeSidesChk->SetChecked(CountSidePersons(DB_CUST_SIDE_THIRD, Parties()) > 0);
    ThreeSidesChk->OnClick = [this] { ThreeSidesChk->GetChecked() ? AddThirdParty() : RemoveThirdParty(); };
    ThreeSidesChk->setVisible(editable);
    // A read-only card with a single person needs no tabs to choose from.
    const bool tabsShown = editable || Parties().size() > 1;
    GetTabs()->setVisible(tabsShown);
    // The page control hands the focus on to its tab bar: hidden, the bar would hold Tab at the control before it.
    GetTabs()->setFocusPolicy(tabsShown ? Qt::StrongFocus : Qt::NoFocus);
    // Binds the frames to their persons, so it must precede the loop that shows them. The loop
    // also reaches a frame with a null Customer, such as the third side's on a two-sided contract.
    UpdateCustomerTabs();
    for (const CSide& side : FSides) {
        for (TTabSheet* tab : side.Tabs) {
            TAWFrameCustomer* frame = GetTabCustomerFrame(tab);
            frame->SetReadOnly(!editable);
            frame->ShowCustomer();
        }
    }
    SetActivePage(Side(DB_CUST_SIDE_CUSTOMER).Tabs.front());
}

void TPartyPages::AppendTab(int side)
{
    TTabSheet* tab = AddPage({});
    // Takes the place of the adding tab, which moves one to the right and so stays behind its
    // side's persons.
    tab->SetPageIndex(Side(side).AddTab->GetPageIndex());
    Side(side).Tabs.push_back(tab);

    auto* frame = new TAWFrameCustomer(tab);
    tab->setLayout(Flush(Column({frame})));
    SetHint(frame->DelCustomerButton, DeleteCaption);
    // Captures the tab and not an index, because indexes shift as persons come and go.
    frame->DelCustomerButton->OnClick = [this, tab] { DeletePerson(tab); };
    // A new frame shows today as the passport's date until it has shown somebody.
    CDBCustomer nobody;
    frame->Customer = &nobody;
    frame->ShowCustomer();
    // Must be reset before the local person goes out of scope.
    frame->Customer = nullptr;
}

void TPartyPages::FreeTab(int side, TTabSheet* tab)
{
    // The tab lives on until the event loop deletes it, so its frame lets go of a person who may
    // be erased right after this call.
    GetTabCustomerFrame(tab)->Customer = nullptr;
    std::erase(Side(side).Tabs, tab);
    // removeTab takes the page out but does not delete it.
    removeTab(indexOf(tab));
    tab->setParent(nullptr);
    // Its delete button may be in the middle of a click.
    tab->deleteLater();
}

void TPartyPages::UpdateCustomerTabs()
{
    const bool threeSides = ThreeSidesChk->GetChecked();
    UpdateSideTabs(DB_CUST_SIDE_CUSTOMER, threeSides ? "Друга сторона" : "Замовник");
    UpdateSideTabs(DB_CUST_SIDE_THIRD, "Третя сторона");
    for (const int side : Sides) {
        const bool third = side == DB_CUST_SIDE_THIRD;
        const QString whose = third ? "третьої сторони" : threeSides ? "другої сторони" : "замовника";
        TTabSheet* addTab = Side(side).AddTab;
        addTab->SetTabVisible(FCard.MainTermsEditable && (threeSides || !third));
        setTabToolTip(indexOf(addTab), "Додати особу для " + whose + AddKeyText(side));
    }
}

void TPartyPages::UpdateSideTabs(int side, const QString& caption)
{
    const std::vector<TTabSheet*>& tabs = Side(side).Tabs;
    // Only adds missing tabs; surplus ones are freed by the methods that remove persons. The
    // reference sees the tabs that AppendTab pushes.
    while (std::ssize(tabs) < CountSidePersons(side, Parties()))
        AppendTab(side);
    for (int n = 0; n < std::ssize(tabs); ++n) {
        const int position = FindSidePerson(side, n, Parties());
        // The first tab gets the bare side number and caption, the second the suffix _2 and a
        // caption ending in (2).
        const QString number = QString::number(side) + (n == 0 ? QString() : "_" + QString::number(n + 1));
        TTabSheet* tab = tabs[n];
        tab->setObjectName("CustomerTab" + number);
        // The position is negative only for a side's first tab when that side has no persons. That
        // tab is hidden and unbound, not freed.
        tab->Tag = position < 0 ? UnboundTag : position;
        tab->SetCaption(n == 0 ? caption : QString("%1(%2)").arg(caption).arg(n + 1));
        tab->SetTabVisible(position >= 0);
        TAWFrameCustomer* frame = GetTabCustomerFrame(tab);
        frame->setObjectName("FrameCustomer" + number);
        // Points straight into the vector. Inserting may move all its elements and erasing shifts
        // the later ones, so the pointers of both sides are renewed on each update.
        frame->Customer = position < 0 ? nullptr : &Parties()[position];
        frame->SetNameCaption(caption);
        frame->DelCustomerButton->setVisible(FCard.MainTermsEditable);
    }
}

void TPartyPages::ShowPerson(TTabSheet* tab)
{
    SetActivePage(tab);
    FocusControlSafe(GetTabCustomerFrame(tab)->GetFirstControl());
}

/// Takes over the row of a person who was removed since the card opened, if there is one.
CDBCustomer TPartyPages::NewPerson(int side) const
{
    CDBCustomer person;
    person.cust_side = side;
    // Looks for the first original person whose id is no longer in the list, whatever their side.
    // Only the id is reused; the other fields start out blank. After two removals, two calls hand
    // out both ids, since the first is back in the list by then.
    const auto removed = std::ranges::find_if(FCard.dbCustomersOriginal, [this](const CDBCustomer& original) {
        return std::ranges::count(Parties(), original.cust_id, &CDBCustomer::cust_id) == 0;
    });
    if (removed != FCard.dbCustomersOriginal.end())
        person.cust_id = removed->cust_id;
    return person;
}

void TPartyPages::AddPerson(int side)
{
    std::vector<CDBCustomer>& parties = Parties();
    const int count = CountSidePersons(side, parties);
    const int last = FindSidePerson(side, count - 1, parties);
    CDBCustomer person = NewPerson(side);
    // A further person starts with the kind of the last one on the same side; the first one starts
    // as a legal entity.
    person.cust_kind = last < 0 ? DB_PERSON_KIND_LEGAL : parties[last].cust_kind;
    // Customers stand in front of third parties. With customers A and B and third party C, a new
    // customer goes in at index 2 and C moves to 3.
    parties.insert(side == DB_CUST_SIDE_CUSTOMER ? parties.begin() + count : parties.end(), person);
    UpdateCustomerTabs();
    TTabSheet* tab = Side(side).Tabs.back();
    GetTabCustomerFrame(tab)->ShowCustomer();
    ShowPerson(tab);
}

void TPartyPages::DeletePerson(TTabSheet* tab)
{
    TAWFrameCustomer* frame = GetTabCustomerFrame(tab);
    // Passes over tabs without a person. A question is asked only if something has been filled in.
    if (!frame || tab->Tag < 0 || (!frame->IsEmpty() && !ConfirmWriting("Ви напевне бажаєте видалити цю особу?")))
        return;
    const int side = SideOf(tab);
    const std::vector<TTabSheet*>& tabs = Side(side).Tabs;
    // A side's only person is blanked, not removed, so the side keeps its tab. Id, side and kind
    // survive. The record is changed in place, so the frame's pointer stays good.
    if (tabs.size() == 1) {
        CDBCustomer& person = *frame->Customer;
        const CDBCustomer former = std::exchange(person, {});
        person.cust_id = former.cust_id;
        person.cust_side = former.cust_side;
        person.cust_kind = former.cust_kind;
        return frame->ShowCustomer();
    }
    // Index and neighbour are taken before FreeTab, which changes the tab list and invalidates the
    // iterator. Of tabs A, B and C, deleting C leads to B, and so does deleting A. There are at
    // least two tabs here, so place[-1] exists.
    const int position = tab->Tag;
    const auto place = std::ranges::find(tabs, tab);
    TTabSheet* next = tab == tabs.back() ? place[-1] : place[1];
    FreeTab(side, tab);
    Parties().erase(Parties().begin() + position);
    UpdateCustomerTabs();
    ShowPerson(next);
}

void TPartyPages::AddThirdParty()
{
    CDBCustomer& person = Parties().emplace_back(NewPerson(DB_CUST_SIDE_THIRD));
    // Binds the side's first frame to the new person, which StoreCustomer below needs. The
    // reference to the person stays valid because the update does not change the list.
    UpdateCustomerTabs();
    TTabSheet* tab = Side(DB_CUST_SIDE_THIRD).Tabs.front();
    TAWFrameCustomer* frame = GetTabCustomerFrame(tab);
    // The frame still holds what was typed before the box was cleared.
    frame->StoreCustomer();
    // Checked after storing, so that a kind kept in the frame wins over the default.
    if (IS_DB_NULL(person.cust_kind))
        person.cust_kind = DB_PERSON_KIND_LEGAL;
    frame->ShowCustomer();
    SetActivePage(tab);
}

void TPartyPages::RemoveThirdParty()
{
    const std::vector<TTabSheet*>& tabs = Side(DB_CUST_SIDE_THIRD).Tabs;
    // The first tab stays with its text, which AddThirdParty takes up again if the box is ticked
    // once more. What was typed in the further tabs is lost.
    while (tabs.size() > 1)
        FreeTab(DB_CUST_SIDE_THIRD, tabs.back());
    std::erase_if(Parties(), [](const CDBCustomer& person) { return person.cust_side == DB_CUST_SIDE_THIRD; });
    // Until this call the remaining frame still points at an erased person; the update sets the
    // pointer to null.
    UpdateCustomerTabs();
    SetActivePage(Side(DB_CUST_SIDE_CUSTOMER).Tabs.front());
}

QWidget* TPartyPages::FindPersonControl(const QString& fieldName, int side, int index) const
{
    static const QString customerPrefix = "dc_cust_";
    QString name = fieldName.toLower();
    // Both spellings lead to one table: DC_CUST_NAME becomes person_name.
    if (name.startsWith(customerPrefix))
        name.replace(0, customerPrefix.size(), "person_");
    // Checked before at(), which throws for a missing tab. It also keeps out the hidden first tab
    // of a side without persons.
    if (FindSidePerson(side, index, Parties()) < 0)
        return nullptr;
    return ControlOfField(*GetTabCustomerFrame(FSides.at(side - 1).Tabs.at(index)), name);
}

TAWFrameCustomer* TPartyPages::GetActiveFrame() const
{
    return GetTabCustomerFrame(GetActivePage());
}

void TPartyPages::CustomerPagesChange()
{
    for (const int side : Sides) {
        // The adding tab works as a button: AddPerson moves on to the new person's tab, which is
        // neither of these two.
        if (GetActivePage() == Side(side).AddTab)
            return AddPerson(side);
    }
}

void TPartyPages::CustomerPagesContextPopup(QPoint point)
{
    TTabSheet* tab = GetPage(GetTabs()->tabAt(point));
    // A click beside the tabs has no page, and an adding tab has no person to act on.
    if (!tab || tab->Tag < 0 || !FCard.MainTermsEditable)
        return;
    SetActivePage(tab);
    MnuItemAddCustomer->setText("Додати особу" + AddKeyText(SideOf(tab)));
    CustomerPagePopup->popup(GetTabs()->mapToGlobal(point));
}

bool TPartyPages::HandleKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers shift = ShiftStateOf(key);
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // Elsewhere these keys are left to the focused control, for instance to move the cursor in
        // an edit.
        if (window()->focusWidget() != GetTabs())
            return false;
        MoveAmongPersons(key.key());
        return true;
    case Qt::Key_Insert: {
        const int side = shift.testFlag(Qt::ShiftModifier) ? DB_CUST_SIDE_THIRD : DB_CUST_SIDE_CUSTOMER;
        // Shift only picks the side; apart from it exactly Ctrl must be held. The visible adding
        // tab doubles as the permission: it shows only with editable main terms and, for the third
        // side, a ticked box.
        if ((shift & ~Qt::ShiftModifier) != Qt::ControlModifier || !Side(side).AddTab->GetTabVisible())
            return false;
        AddPerson(side);
        return true;
    }
    case Qt::Key_Delete:
        if (shift != Qt::ControlModifier || !FCard.MainTermsEditable)
            return false;
        DeletePerson(GetActivePage());
        return true;
    default:
        return false;
    }
}

/// Passes over the tabs that add a person.
void TPartyPages::MoveAmongPersons(int key)
{
    const int count = static_cast<int>(Parties().size());
    const int current = std::max(0, GetActivePage()->Tag);
    // Adding count keeps the left operand from going negative, as % would keep the sign. With
    // three persons, Left from 0 gives (0 + 3 - 1) % 3 = 2, and Right from 2 gives 6 % 3 = 0.
    const int wanted = key == Qt::Key_Home  ? 0
                       : key == Qt::Key_End ? count - 1
                                            : (current + count + (key == Qt::Key_Left ? -1 : 1)) % count;
    for (int index = 0; index < GetPageCount(); ++index) {
        // Searches by Tag because page indexes also count the adding tabs, one of which stands
        // between the two sides.
        if (GetPage(index)->Tag == wanted)
            SetActivePageIndex(index);
    }
}
