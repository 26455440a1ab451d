/*
 * Builds a list of tickable rows, each keeping its number in the item's user data, with a context
 * menu that sets many ticks at once. Ticks changed by the operator arrive through itemChanged and
 * are reported by OnClickCheck. SetChecked raises FChangingFromCode so that its own changes pass
 * unreported, and the menu commands go through it, reporting once by OnCheckCommand.
 */
#include "Controls/lists/CheckListBox.h"

#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QMenu>

TCheckListBox::TCheckListBox(QWidget* parent, const QString& name, const QString& popupName, const QString& itemPrefix)
    : QListWidget(parent), FPopup(Make<QMenu>(this, popupName))
{
    setObjectName(name);
    // The order must match TCheckCommand, because contextMenuEvent finds an action by its enum
    // value.
    const std::pair<TCheckCommand, const char*> commands[] = {
        {OnlyCurrent, "Вибрати лише поточний"}, {All, "Вибрати усі"}, {None, "Вимкнути усі"}};
    for (const auto& [command, caption] : commands) {
        QAction* action = FPopup->addAction(caption);
        action->setObjectName(itemPrefix + QString::number(command + 1));
        ConnectGuarded(action, &QAction::triggered, this, [this, chosen = command] { RunCommand(chosen); });
    }
    ConnectGuarded(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* changed) {
        if (FChangingFromCode)
            return;
        setCurrentItem(changed);
        Notify(OnClickCheck);
    });
}

// The item is filled before it joins the list, so no itemChanged is emitted for it.
void TCheckListBox::InsertRow(int row, const QString& text, bool checked, int64_t code)
{
    auto* added = new QListWidgetItem(text);
    added->setData(Qt::UserRole, qlonglong(code));
    added->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    insertItem(row, added);
}

void TCheckListBox::SetChecked(int row, bool checked)
{
    const CScopedValue fromCode(FChangingFromCode, true);
    item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TCheckListBox::GetChecked(int row) const
{
    return item(row)->checkState() == Qt::Checked;
}

std::vector<int64_t> TCheckListBox::GetCheckedCodes() const
{
    std::vector<int64_t> codes;
    for (int row = 0; row < count(); ++row)
        if (GetChecked(row))
            codes.push_back(item(row)->data(Qt::UserRole).toLongLong());
    return codes;
}

void TCheckListBox::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on empty space clears the current item, which disables OnlyCurrent below. A
    // menu opened by keyboard keeps the current row.
    if (event->reason() == QContextMenuEvent::Mouse)
        setCurrentItem(itemAt(event->pos()));
    FPopup->actions().at(OnlyCurrent)->setEnabled(currentItem() != nullptr);
    FPopup->popup(event->globalPos());
}

void TCheckListBox::RunCommand(TCheckCommand command)
{
    // LastRowIsPrompt counts as 1 when set: of 5 rows, only 0 to 3 are changed.
    for (int row = 0; row < count() - LastRowIsPrompt; ++row)
        SetChecked(row, command == All || (command == OnlyCurrent && row == currentRow()));
    if (OnCheckCommand)
        OnCheckCommand(command);
}
