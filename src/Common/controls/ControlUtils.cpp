/*
 * Walks the controls placed on a widget and sets their read-only state, the focus and the tab in
 * front. ChildControls decides what counts as a child, ForEachChildControl visits these depth
 * first, and SetControlReadOnly can be called from its callback, its answer telling whether to go
 * deeper. PageControlOf relies on QTabWidget keeping its pages in an inner QStackedWidget; both
 * the read-only rule and the activation of tabs build on it.
 */
#include "Common/controls/ControlUtils.h"

#include "Common/controls/PublishedProperties.h"
#include "platform/ui/Widgets.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

namespace {

bool InheritsAny(const QWidget* widget, std::initializer_list<const char*> classes)
{
    return std::ranges::any_of(classes, [&](const char* name) { return widget->inherits(name); });
}

bool IsInnerWidget(const QWidget* widget)
{
    return widget->objectName().startsWith("qt_") ||
           InheritsAny(widget, {"QSplitterHandle", "QSizeGrip", "QFocusFrame", "QRubberBand"});
}

bool IsPanel(const QWidget* control)
{
    const QMetaObject* base = NearestQtClass(control);
    // Compared by identity, because QLabel and others derive from QFrame too; their nearest Qt
    // class is their own, so they are not taken for panels.
    if (base == &QFrame::staticMetaObject)
        return true;
    // Of our own classes, one that draws itself is no panel, and one that lays out others is.
    return base == &QWidget::staticMetaObject && (base == control->metaObject() || control->layout());
}

/// Controls that stay usable on a read-only card.
bool TakesNoInput(const QWidget* control)
{
    if (const auto* grid = qobject_cast<const QTableView*>(control))
        return grid->editTriggers() == QAbstractItemView::NoEditTriggers;
    return PageControlOf(control) || IsPanel(control) ||
           InheritsAny(control, {"QLabel", "QTabWidget", "QStackedWidget", "QGroupBox", "QListView", "QSplitter",
                                 "QScrollArea", "QDialogButtonBox"});
}

/// False when the callback has stopped the walk.
bool Walk(const QWidget* parent, const std::function<int(QWidget*)>& callback, int& count)
{
    for (QWidget* child : ChildControls(parent)) {
        // Counted before the call, so the control at which the walk stops is included.
        ++count;
        const int answer = callback(child);
        // A stop deep in the tree makes each enclosing Walk return false as well, which ends the
        // whole walk.
        if (answer == WalkStop || (answer == WalkIntoChildren && !Walk(child, callback, count)))
            return false;
    }
    return true;
}

/// Before its form is first shown, a control may be hidden only for want of having been shown.
bool IsHiddenOnPurpose(const QWidget* control)
{
    return control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool CanFocus(const QWidget* control)
{
    // The window itself is not tested, so focus can be set before it is shown. Ancestors are,
    // since a page of a background tab is hidden while the controls on it are not. Disabled
    // ancestors need no test: isEnabled already reflects them.
    for (const QWidget* widget = control; !widget->isWindow(); widget = widget->parentWidget()) {
        if (IsHiddenOnPurpose(widget))
            return false;
    }
    return control->isEnabled();
}

} // namespace

QList<QWidget*> ChildControls(const QWidget* parent)
{
    QList<QWidget*> controls;
    // Pages are asked of the tab widget, as their actual parent is its inner stack and a search
    // for direct children would miss them.
    if (const auto* pages = qobject_cast<const QTabWidget*>(parent)) {
        for (int index = 0; index < pages->count(); ++index)
            controls << pages->widget(index);
    } else if (const auto* area = qobject_cast<const QScrollArea*>(parent)) {
        if (area->widget())
            controls << area->widget();
    } else if (!InheritsAny(parent, {"QAbstractScrollArea", "QComboBox", "QLineEdit", "QAbstractSpinBox", "QTabBar"})) {
        controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls.removeIf([](const QWidget* child) { return child->isWindow() || IsInnerWidget(child); });
    }
    return controls;
}

int ForEachChildControl(QWidget* parent, const std::function<int(QWidget*)>& callback)
{
    int count = 0;
    Walk(parent, callback, count);
    return count;
}

int SetControlReadOnly(QWidget* control, bool readOnly)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    // QLineEdit's own property is spelled "readOnly" and indexOfProperty minds case, so a negative
    // index means that no derived class declares "ReadOnly". Such an edit gets its colour set here
    // too; the others take the property branch below.
    if (edit && control->metaObject()->indexOfProperty("ReadOnly") < 0) {
        edit->setReadOnly(readOnly);
        SetControlColor(edit, readOnly ? clBtnFace : clWindow);
        return WalkPastChildren;
    }
    if (IsOrdProp(control, "ReadOnly")) {
        SetPropValue(control, "ReadOnly", int(readOnly));
        return WalkPastChildren;
    }
    if (!TakesNoInput(control))
        control->setEnabled(!readOnly);
    return WalkIntoChildren;
}

void FocusControlSafe(QWidget* control)
{
    if (control && CanFocus(control))
        control->setFocus();
}

QTabWidget* PageControlOf(const QWidget* sheet)
{
    const auto* stack = qobject_cast<QStackedWidget*>(sheet->parentWidget());
    auto* pages = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return pages && pages->indexOf(sheet) >= 0 ? pages : nullptr;
}

QWidget* ActivateParentTabSheets(QWidget* control)
{
    // Steps to the parent before looking, so a control that is itself a page does not bring itself
    // to the front. A window is returned at once.
    while (!control->isWindow()) {
        control = control->parentWidget();
        if (QTabWidget* pages = PageControlOf(control))
            pages->setCurrentWidget(control);
    }
    return control;
}
