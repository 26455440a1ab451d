/*
 * Keeps a form's commands and their state. A trigger, from a shortcut, menu or bound button, leads
 * to `Execute`, which runs the handler if the action is enabled. Each time the event loop is about
 * to block, `UpdateAll` walks the registry of living lists and runs the update handlers of those
 * whose owner is visible. What changes there reaches bound buttons through the action's signals.
 */
#include "platform/ui/Action.h"

#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ImageList.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QPointer>

namespace {

QList<QPointer<TActionList>> g_Lists;

} // namespace

TAction::TAction(TActionList* list, const QString& name) : QAction(list), FList(list)
{
    setObjectName(name);
    // Otherwise a shortcut key held down would run the command again and again.
    setAutoRepeat(false);
    ConnectGuarded(this, &QAction::triggered, this, [this] { Execute(); });
}

bool TAction::Execute()
{
    // An update handler may set the tick from a state that only the execute handler will change.
    if (!isCheckable())
        Update();
    if (!isEnabled() || !OnExecute)
        return false;
    Notify(OnExecute);
    return true;
}

void TAction::SetHint(const QString& hint)
{
    FHint = hint;
    setToolTip(PlainToolTip(GetShortHint(hint)));
    setStatusTip(GetLongHint(hint));
}

void TAction::SetImageIndex(int index)
{
    // The index is kept even without images; an unchanged one, such as the initial -1, sets no
    // icon.
    if (std::exchange(FImageIndex, index) != index && FList->GetImages())
        setIcon(FList->GetImages()->GetIcon(index));
}

void TAction::UpdateGuarded()
{
    try {
        Update();
        FUpdateFails = false;
    } catch (...) {
        // Closing the message makes the program idle again, which would show it without end.
        if (!std::exchange(FUpdateFails, true))
            HandleCurrentException();
    }
}

TActionList::TActionList(QWidget* owner, const TImageList* images) : QObject(owner), FOwner(owner), FImages(images)
{
    setObjectName("ActionList");
    g_Lists.append(this);
    // The static initialiser runs once, so the first list connects the idle signal on behalf of
    // all.
    static const auto idle =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &TActionList::UpdateAll);
}

TActionList::~TActionList()
{
    g_Lists.removeAll(this);
}

TAction* TActionList::Add(const CActionInfo& info)
{
    auto* action = new TAction(this, info.Name);
    action->SetCaption(info.Caption);
    action->SetHint(info.Hint);
    action->SetImageIndex(info.ImageIndex);
    action->setShortcut(info.ShortCut);
    action->OnExecute = info.OnExecute;
    action->OnUpdate = info.OnUpdate;
    FOwner->addAction(action);
    return action;
}

QList<TAction*> TActionList::GetActions() const
{
    return findChildren<TAction*>(Qt::FindDirectChildrenOnly);
}

void TActionList::UpdateActions()
{
    // A handler may delete actions, so the walk goes over guarded pointers and skips those that
    // have gone.
    const QList<TAction*> actions = GetActions();
    for (const QPointer<TAction>& action : QList<QPointer<TAction>>(actions.begin(), actions.end()))
        if (action)
            action->UpdateGuarded();
}

void TActionList::UpdateAll()
{
    // A handler that opens a dialog runs an event loop of its own, which would come back here on
    // going idle.
    static bool updating = false;
    if (updating)
        return;
    const CScopedValue busy(updating, true);
    for (const QPointer<TActionList>& list : QList(g_Lists))
        if (list && list->FOwner->isVisible())
            list->UpdateActions();
}

void BindAction(QAbstractButton* button, TAction* action)
{
    const auto follow = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setEnabled(action->isEnabled());
        // Must precede the tick: a button that is not checkable ignores `setChecked`.
        button->setCheckable(action->isCheckable());
        button->setChecked(action->isChecked());
        SetHint(button, action->GetHint());
    };
    follow();
    if (!action->isVisible())
        button->hide();
    // With the button as context, the connections end with it and `follow` never meets a deleted
    // button.
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(action, &QAction::visibleChanged, button, [=] { button->setVisible(action->isVisible()); });
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}
