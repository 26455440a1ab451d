/*
 * Asks the operator for one executor organisation in a modal dialog and returns its id. The
 * constructor registers the form in `SelectOwnedFirmForm`, and each request then sets the title
 * and view options, fills the tree and blocks until the dialog closes. `ActSelectExecute` ends it
 * with `mrOk`; any other result gives `DB_NULL_INT`, whatever row is selected.
 */
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"

#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "app/reference/firms/MorvekFramOwnedFirms.h"
#include "platform/ui/Action.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QTreeWidget>
#include <QWindow>

TSelectOwnedFirmForm* SelectOwnedFirmForm = nullptr;

TSelectOwnedFirmForm::TSelectOwnedFirmForm(QWidget* owner) : TChoiceForm(owner), Frame(new TFrameOwnedFirms(this))
{
    setObjectName("SelectOwnedFirmForm");
    SetFrame(Frame);
    SetFormSize({421, 395}, {260, 240});
    ConnectGuarded(Frame->TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { ActSelect->Execute(); });
    SetPlacementSaving(true);
    RestoreState();
    SelectOwnedFirmForm = this;
}

TSelectOwnedFirmForm::~TSelectOwnedFirmForm()
{
    // A form constructed later takes over the pointer, so the destruction of an earlier one must
    // not clear it.
    if (SelectOwnedFirmForm == this)
        SelectOwnedFirmForm = nullptr;
}

int TSelectOwnedFirmForm::SelectOwnedFirm(int rootId, int selectId, bool hideDeleted, const QString& caption)
{
    setWindowTitle(caption.isEmpty() ? Localize("Вибір виконавця") : caption);
    Frame->SetOptions(!hideDeleted, false);
    Frame->Fill(rootId, selectId);
    FocusControlSafe(Frame->TreeView);
    // The one dialog serves many forms, and must stay above the one that asks.
    if (const QWidget* asker = QApplication::activeModalWidget()) {
        // Before the first showing `windowHandle()` is null. `create()` makes the native window
        // now, so that the transient parent can be set before the dialog appears.
        create();
        windowHandle()->setTransientParent(asker->windowHandle());
    } else if (parentWidget() && windowHandle()) {
        windowHandle()->setTransientParent(parentWidget()->window()->windowHandle());
    }
    return ShowModal() == mrOk ? Frame->GetSelectedId() : DB_NULL_INT;
}

bool TSelectOwnedFirmForm::CanSelect() const
{
    return Frame->HasSelection();
}

void TSelectOwnedFirmForm::ActSelectExecute()
{
    SetModalResult(mrOk);
}

void TSelectOwnedFirmForm::ActExecuteExecute()
{
    Frame->Refresh();
    FocusControlSafe(Frame->TreeView);
}

void TSelectOwnedFirmForm::FormClose()
{
    Frame->StopFilterTimer();
    TChoiceForm::FormClose();
}

void TSelectOwnedFirmForm::SaveState()
{
    // Without a native window neither the switches nor the base class's state is written, and the
    // stored values stay as they are.
    if (!g_MemOptions || !windowHandle())
        return;
    Frame->SaveSwitchState(GetOptionsSection());
    TChoiceForm::SaveState();
}

void TSelectOwnedFirmForm::RestoreState()
{
    if (g_MemOptions)
        Frame->RestoreSwitchState(GetOptionsSection());
    TChoiceForm::RestoreState();
}
