/*
 * Links widgets to their event handlers through a registry keyed by the widget's address. The
 * first `CControlEvents` installs one filter on the application, which sees key presses and double
 * clicks before their receiver and looks the receiver up. Key handlers run at once and can swallow
 * the key, whereas the double-click handler is posted. Enter and exit come from the focus
 * dispatcher instead.
 */
#include "platform/ui/ControlEvents.h"

#include "platform/ui/FocusDispatcher.h"
#include "platform/ui/Guard.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>

namespace {

QHash<const QObject*, CControlEvents*>& Registry()
{
    static QHash<const QObject*, CControlEvents*> registry;
    return registry;
}

/// The events of a widget that does not inherit them; they end with the widget.
class CAttachedEvents : public QObject, public CControlEvents {
public:
    explicit CAttachedEvents(QWidget* control) : QObject(control), CControlEvents(control) {}
};

bool KeyIsTaken(const CControlEvents& events, const QKeyEvent& key)
{
    // Both are copied before either runs, since the first handler may replace them or destroy the
    // control.
    const auto onKeyDown = events.OnKeyDown;
    const auto onKeyPress = events.OnKeyPress;
    if (onKeyDown && onKeyDown(key))
        return true;
    // An arrow key has no text and so reaches `OnKeyDown` alone; Delete is excluded by name
    // because it can carry a control character.
    return onKeyPress && !key.text().isEmpty() && key.key() != Qt::Key_Delete && onKeyPress(key.text().front());
}

/// A list or a memo gets the mouse through its viewport.
QWidget* MouseOwner(QWidget* widget)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : widget;
}

class CInputRelay : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            return RelayKey(receiver, static_cast<QKeyEvent&>(*event));
        if (event->type() == QEvent::MouseButtonDblClick && receiver->isWidgetType())
            RelayDoubleClick(static_cast<QWidget*>(receiver), static_cast<QMouseEvent&>(*event));
        return false;
    }

private:
    static bool RelayKey(QObject* receiver, QKeyEvent& key)
    {
        const CControlEvents* events = CControlEvents::Find(receiver);
        if (!events)
            return false;
        // Stays true when a handler raises, so the control does not get a key whose handling
        // failed.
        bool taken = true;
        RunGuarded([&] { taken = KeyIsTaken(*events, key); });
        if (taken)
            key.accept();
        return taken;
    }

    static void RelayDoubleClick(QWidget* receiver, const QMouseEvent& click)
    {
        QWidget* control = MouseOwner(receiver);
        const CControlEvents* events = CControlEvents::Find(control);
        if (events && events->OnDblClick && click.button() == Qt::LeftButton && control->isEnabled())
            PostGuarded(control, [events] { Notify(events->OnDblClick); });
    }
};

void InstallInputRelay()
{
    // Becomes null when the application deletes the relay, so a later application gets a new one.
    static QPointer<CInputRelay> relay;
    if (relay)
        return;
    relay = new CInputRelay(qApp);
    qApp->installEventFilter(relay);
}

} // namespace

CControlEvents::CControlEvents(QWidget* control) : FEventSource(control)
{
    Registry().insert(control, this);
    InstallInputRelay();
    InstallFocusDispatcher();
}

CControlEvents::~CControlEvents()
{
    // The widget may be half destroyed by now; its address serves only as the key.
    Registry().remove(FEventSource);
}

CControlEvents* CControlEvents::Find(const QObject* control)
{
    return Registry().value(control);
}

void CControlEvents::DoEnter()
{
    Notify(OnEnter);
}

bool CControlEvents::DoExit()
{
    // The handler's refusal does not show in the result: the focus dispatcher catches what it
    // raises and checks where the focus is afterwards.
    Notify(OnExit);
    return true;
}

CControlEvents& EventsOf(QWidget* control)
{
    // Created on the first request and owned by the widget; later calls find the same object.
    CControlEvents* events = CControlEvents::Find(control);
    return events ? *events : *new CAttachedEvents(control);
}
