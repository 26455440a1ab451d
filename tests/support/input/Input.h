#pragma once

#include "platform/ui/Guard.h"
#include "support/main/Testing.h"

#include <QWidget>

class QComboBox;

/// Working a form as an operator would, with real key and mouse events. Before and after each of them the program
/// gets to go idle, so posted calls have run and actions are up to date.

/// The component of that name below `root`. Throws, which fails the test, when there is none.
template <class Component = QWidget>
Component* Find(const QObject* root, const QString& name)
{
    if (Component* found = root->findChild<Component*>(name))
        return found;
    throw std::runtime_error("no such component: " + name.toStdString());
}

/// Delivers what is pending and runs the actions' update handlers.
void Idle();
/// Lets the program run until the condition holds; false after half a minute.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

/// Shows the widget's window and waits until it has the keyboard.
void Activate(QWidget* widget);
/// Gives the control the focus, as Tab would.
void Focus(QWidget* control);
/// Whether the keyboard focus is on the control or inside it.
bool HasFocus(const QWidget* control);

/// These focus the control first, unless it has the focus or holds the control that has. Keys go to wherever the focus
/// then is, and to a pop-up when one is open.
void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// Any alphabet; "\n" is Enter, "\t" Tab and "\b" Backspace.
void Type(QWidget* control, const QString& text);
/// Types over the whole text.
void Retype(QWidget* control, const QString& text);
/// Through the clipboard and Ctrl+V.
void Paste(QWidget* control, const QString& text);

/// A point is in the control's coordinates (of a list, its viewport's); without one, the click goes where an operator
/// would aim. A control that is not on the screen fails the test.
void Click(QWidget* control);
void Click(QWidget* control, QPoint point, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {});
void DoubleClick(QWidget* control, QPoint point);
/// Positive notches turn the wheel away from the user.
void TurnWheel(QWidget* control, int notches);

/// Opens the list and clicks the item of that text.
void Choose(QComboBox* combo, const QString& itemText);
/// Clicks the tab of that page.
void ClickTab(QWidget* page);

/// While it lives, collects what would reach the application's error display.
class CShownErrors {
public:
    CShownErrors();
    CShownErrors(const CShownErrors&) = delete;
    CShownErrors& operator=(const CShownErrors&) = delete;
    ~CShownErrors() { SetExceptionHandler(FPrevious); }

    /// The messages since the last call.
    QStringList Take() { return std::exchange(FMessages, {}); }

private:
    TExceptionHandler FPrevious;
    QStringList FMessages;
};

/// Writes a picture of the window into the folder that MORVEK_PICTURES names, when it is set, to be looked at.
void KeepPicture(QWidget* window, const QString& name);
