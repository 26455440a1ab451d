#pragma once

#include <QWidget>
#include <functional>

using TNotifyEvent = std::function<void()>;

/// Calls a copy of the handler, if there is one, so that the handler may replace itself.
inline void Notify(TNotifyEvent handler)
{
    if (handler)
        handler();
}

/// The events that every control has. The kit's controls inherit them; any other widget, containers included, gets
/// them from `EventsOf`.
///
/// Enter and exit mean that the focus moved within the form: a pop-up or another window coming to the front sends
/// neither. A container is entered before its child and left after it.
class CControlEvents {
public:
    explicit CControlEvents(QWidget* control);
    CControlEvents(const CControlEvents&) = delete;
    CControlEvents& operator=(const CControlEvents&) = delete;
    virtual ~CControlEvents();

    /// Null for a widget that has no events.
    static CControlEvents* Find(const QObject* control);

    virtual void DoEnter();
    /// False refuses the exit: the focus stays, and the click that tried to move it is swallowed.
    virtual bool DoExit();

    TNotifyEvent OnEnter;
    /// A handler refuses the exit by raising or by giving the focus back to the control.
    TNotifyEvent OnExit;
    /// These two run before the control sees the key, and return true to swallow it. `OnKeyPress` gets only the keys
    /// that make a character, Enter, Esc and Backspace among them.
    std::function<bool(const QKeyEvent&)> OnKeyDown;
    std::function<bool(QChar)> OnKeyPress;
    /// Runs after the control has handled the double click.
    TNotifyEvent OnDblClick;

    /// A number for the owner's own use.
    int Tag = 0;

private:
    QWidget* FEventSource;
};

CControlEvents& EventsOf(QWidget* control);
