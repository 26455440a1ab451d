/*
 * Builds ready-configured controls for the card's pages and formats the text that names a
 * document's executor. The Make functions create a control under the given parent and return a
 * plain pointer to it.
 */
#include "app/documents/card/CardParts.h"

#include "Common/MemoryDataSet.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "Controls/grid/DBGridExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "app/data/OwnedFirmRoutines.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QMenu>

TEditExt* MakeReadOnlyEdit(QWidget* parent, const QString& name)
{
    auto* edit = new TEditExt(parent, name);
    edit->SetReadOnly(true);
    return edit;
}

TDateExt* MakeDatePicker(QWidget* parent, const QString& name)
{
    auto* picker = new TDateExt(parent, name, {deoAllowEmptyDate, deoEmptyReturnsNull});
    picker->NullDate = DB_NULL_DATE;
    return picker;
}

TButtonPict* MakeViewButton(QWidget* parent, const QString& name, const QString& hint, std::function<void()> onClick)
{
    auto* button = new TButtonPict(parent, name, TCommonImagesDM::ImageList(), ciView);
    SetHint(button, hint);
    button->OnClick = std::move(onClick);
    return button;
}

QLabel* MakeOriginalLabel(QWidget* parent, const QString& name)
{
    QLabel* label = MakeLabel(parent, name);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    label->hide();
    return label;
}

// The text is emptied as well as the label hidden, so a term that no longer differs leaves no old
// value behind.
void ShowOriginal(QLabel* label, bool differs, const QString& text)
{
    label->setText(differs ? text : QString());
    label->setVisible(differs);
}

TDBGridExt* MakeListGrid(QWidget* parent, const QString& name, TMemoryDataSet& rows)
{
    auto* grid = new TDBGridExt(parent, name);
    grid->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgAlwaysShowSelection});
    grid->SetOptionsExt({dgxHiliteRow, dgxMemoHint, dgxDrawMemoText});
    grid->SetReadOnly(true);
    // The source is created on the grid, while the rows stay the caller's and have to outlive the
    // grid that reads them.
    auto* source = new TDataSource(grid);
    source->SetDataSet(&rows);
    grid->SetDataSource(source);
    return grid;
}

void SetPopupMenu(QWidget* control, const QString& name, const QList<QAction*>& actions)
{
    auto* menu = Make<QMenu>(control, name);
    menu->addActions(actions);
    // Under this policy Qt emits the signal with a point in the control's own coordinates instead
    // of opening a menu itself, hence the mapping to the screen.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(control, &QWidget::customContextMenuRequested, menu,
                   [control, menu](QPoint point) { menu->popup(control->mapToGlobal(point)); });
}

// The short name is looked up by dc_of_id, but the account and the bank come from the document, so
// the text shows what the document holds even when the firm's present accounts differ.
QString ExecutorText(const CDBDocument& document)
{
    return GetOwnedFirm(document.dc_of_id).of_shortname +
           " (Рахунок: " + FormatBankAccountText(document.dc_of_bank_account, document.dc_of_bank_name) +
           ",МФО: " + document.dc_of_bank_code + ")";
}
