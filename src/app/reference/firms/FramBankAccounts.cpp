/*
 * Keeps an organisation's bank accounts in a memory data set, shows them in a grid and lets them
 * be added, corrected and deleted there. Nothing here writes to the database: the owner hands the
 * list in with SetAccounts and takes the result with GetAccounts. Additions and corrections go
 * through a dialog, which calls back to have duplicates refused before the data set is touched.
 * Both the buttons and the grid's context commands use the same three actions, so ActBDUpdate
 * settles the state of both.
 */
#include "app/reference/firms/FramBankAccounts.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/grid/DBGridExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "app/reference/common/GridRoutines.h"
#include "app/reference/firms/MorvekInfoBankDataFrm.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Action.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// Raw rows are counted from 1, so this number matches none of them in CheckBankDataUnique.
constexpr int NewRow = -1;

// The constructor, AccountAt and PostAccount all loop over this table, which keeps the fields, the
// grid's columns and the record's members in step.
const struct {
    const char* Field;
    QString CDBBankData::*Member;
    const char* Caption;
    int Width;
} AccountColumns[] = {
    {"bd_bank_account", &CDBBankData::bd_bank_account, "Рахунок", 220},
    {"bd_bank_name", &CDBBankData::bd_bank_name, "Банк", 300},
    {"bd_bank_code", &CDBBankData::bd_bank_code, "МФО", 80},
};

} // namespace

TFrameBankAccounts::TFrameBankAccounts(QWidget* parent)
    : QWidget(parent), BDDBGrid(new TDBGridExt(this, "BDDBGrid")), BankDataLabel(MakeLabel(this, "BankDataLabel"))
{
    for (const auto& column : AccountColumns) {
        BDDataSet.FieldDefs.Add(column.Field, ftWideString, 255);
        BDDBGrid->AddColumn(column.Field, column.Caption, column.Width);
    }
    auto* source = Make<TDataSource>(this, "BDDataSource");
    source->SetDataSet(&BDDataSet);
    BDDBGrid->SetDataSource(source);
    BDDBGrid->SetReadOnly(true);
    BDDBGrid->OnMouseDown = [this](const CGridMouse& mouse) {
        if (IsDoubleClickOnRow(*BDDBGrid, mouse))
            ActBDEdit->Execute();
    };
    setLayout(Flush(Column({BankDataLabel, Grow(Row({Grow(BDDBGrid), AddActions()}))})));
}

/// Returns the column of their buttons.
QLayout* TFrameBankAccounts::AddActions()
{
    auto* actions = new TActionList(this, TCommonImagesDM::ImageList());
    QBoxLayout* buttons = Column({});
    // `actions` and `buttons` are captured by reference, so `add` must not outlive this function;
    // the handlers it stores capture just the frame.
    const auto add = [&](const QString& name, const QString& caption, int image, TNotifyEvent execute) {
        TAction* action = actions->Add({.Name = "Act" + name,
                                        .Caption = caption,
                                        .Hint = caption,
                                        .ImageIndex = image,
                                        .OnExecute = std::move(execute),
                                        .OnUpdate = [this] { ActBDUpdate(); }});
        auto* button = new TButtonPict(this, name + "Btn", actions->GetImages(), image);
        button->SetAction(action);
        buttons->addWidget(button);
        return action;
    };
    ActBDAdd = add("BDAdd", "Додати новий рядок до переліку", ciAdd, [this] { EditAccount(true); });
    ActBDDel = add("BDDel", "Видалити рядок з переліку", ciDelete, [this] { ActBDDelExecute(); });
    ActBDEdit = add("BDEdit", "Виправити поточний рядок", ciEdit, [this] { EditAccount(false); });
    buttons->addStretch();
    SetContextActions(BDDBGrid, {ActBDAdd, ActBDEdit, ActBDDel});
    return buttons;
}

void TFrameBankAccounts::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    // Called at once, so that the commands change with the flag and do not wait for the next
    // update of the actions.
    ActBDUpdate();
}

void TFrameBankAccounts::ActBDUpdate()
{
    for (TAction* action : {ActBDAdd, ActBDDel, ActBDEdit}) {
        action->setVisible(!FReadOnly);
        // Correcting and deleting need a row, adding does not: in an open but empty list only
        // `ActBDAdd` is enabled.
        action->setEnabled(!FReadOnly && BDDataSet.GetActive() && (action == ActBDAdd || !BDDataSet.IsEmpty()));
    }
}

void TFrameBankAccounts::SetAccounts(const std::vector<CDBBankData>& accounts)
{
    BDDataSet.Close();
    BDDataSet.Open();
    for (const CDBBankData& account : accounts) {
        // PostAccount fills the current record and posts it, so each call needs an Append or an
        // Edit before it.
        BDDataSet.Append();
        PostAccount(account);
    }
    BDDataSet.First();
    ShowCount();
}

std::vector<CDBBankData> TFrameBankAccounts::GetAccounts() const
{
    std::vector<CDBBankData> accounts;
    // Rows are read by their raw number, from 1 up to and including the count, which spares moving
    // the grid's current row.
    for (int row = 1; row <= BDDataSet.GetRawRecordCount(); ++row)
        accounts.push_back(AccountAt(row));
    return accounts;
}

CDBBankData TFrameBankAccounts::AccountAt(int rawRecNo) const
{
    CDBBankData account;
    // Only the members in the table are filled; `bd_id` is not among them and keeps its default.
    for (const auto& column : AccountColumns)
        account.*column.Member = VarToStr(BDDataSet.GetRawDataByFieldName(column.Field, rawRecNo));
    return account;
}

void TFrameBankAccounts::PostAccount(const CDBBankData& account)
{
    for (const auto& column : AccountColumns)
        BDDataSet.FieldByName(column.Field)->SetAsString(account.*column.Member);
    BDDataSet.Post();
}

void TFrameBankAccounts::ShowCount()
{
    BankDataLabel->setText(Localize("Банківські рахунки: ") + QString::number(BDDataSet.GetRecordCount()));
}

void TFrameBankAccounts::EditAccount(bool isNew)
{
    // While it is in the dialog, an account carries its row's number in place of an id.
    CDBBankData account = isNew ? CDBBankData() : AccountAt(BDDataSet.GetRawRecNo());
    account.bd_id = isNew ? NewRow : BDDataSet.GetRawRecNo();
    TInfoBankDataForm dialog(this);
    dialog.SetPlacementSaving(true);
    dialog.OnValidate = [this](const CDBBankData& edited) { return CheckBankDataUnique(edited); };
    // The data set enters its insert or edit state only after the dialog is accepted, so a
    // cancelled one leaves nothing to undo. The row number in `bd_id` is not written back, as the
    // table has no column for it.
    if (!dialog.ShowBankData(account))
        return;
    if (isNew)
        BDDataSet.Append();
    else
        BDDataSet.Edit();
    PostAccount(account);
    ShowCount();
}

bool TFrameBankAccounts::CheckBankDataUnique(const CDBBankData& edited) const
{
    for (int row = 1; row <= BDDataSet.GetRawRecordCount(); ++row) {
        // The row being edited must not count as its own duplicate: with row 2 in the dialog
        // `bd_id` is 2, and rows 1, 3 and on are compared. A new account is compared with every
        // row.
        if (row != edited.bd_id && AccountAt(row).HasSameData(edited)) {
            MsgBoxExt(Localize("Такі дані вже є в переліку"), MB_ICONERROR);
            return false;
        }
    }
    return true;
}

void TFrameBankAccounts::ActBDDelExecute()
{
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (MsgBoxExt(Localize("Видалити рядок?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    BDDataSet.Delete();
    ShowCount();
}
