#pragma once

#include <QList>
#include <QString>
#include <functional>

class QTabWidget;
class QWidget;

/// What a callback of ForEachChildControl answers.
constexpr int WalkIntoChildren = 0;
constexpr int WalkPastChildren = 1;
constexpr int WalkStop = 2;

/// The controls placed on `parent`. Qt's inner widgets (viewports, scroll bars, tab bars) and other windows are none.
QList<QWidget*> ChildControls(const QWidget* parent);
/// Walks the controls below `parent` depth first and returns the number of calls.
int ForEachChildControl(QWidget* parent, const std::function<int(QWidget*)>& callback);

/// Sets the control's ReadOnly property, or disables a control that has none; labels, lists and containers stay as
/// they are. The result suits ForEachChildControl.
int SetControlReadOnly(QWidget* control, bool readOnly);

/// Makes the control its form's focused one, also before the form is shown. Does nothing when it is disabled, hidden
/// or on a background tab.
void FocusControlSafe(QWidget* control);

/// The page control that `sheet` is a page of; null for any other widget.
QTabWidget* PageControlOf(const QWidget* sheet);
/// Brings the tab sheets that hold the control to the front, innermost first, and returns its window.
QWidget* ActivateParentTabSheets(QWidget* control);
