/*
 * Filters tooltip events for the whole application and decides whether a hint is shown, replaced
 * or suppressed. The event's widget is mapped to its control, the nearest hint around it is looked
 * up, and DoShowHint may clear that hint or put clipped text in its place. The helpers for tabs,
 * lists, edits and memos return the text and adjust the position and rectangle in the request. An
 * unchanged hint is left to Qt; only a changed one is shown from here.
 */
#include "Classes/AppHandlerShowHint.h"

#include "Common/Expectation.h"
#include "Common/controls/ControlUtils.h"
#include "Common/controls/TextExtent.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>

CAppHandlerShowHint* AppHandlerShowHint = nullptr;

namespace {

/// The frame of a hint, by which it starts above the text that it covers.
constexpr int HintFrame = 3;

/// The widget in whose coordinates the mouse moves over the control.
QWidget* SurfaceOf(QWidget* control)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    return area ? area->viewport() : control;
}

QWidget* ControlOfSurface(QWidget* surface)
{
    // Mouse events of a scroll area arrive at its viewport, so this goes back to the area itself,
    // the inverse of SurfaceOf.
    QWidget* parent = surface->parentWidget();
    return parent && SurfaceOf(parent) == surface ? parent : surface;
}

/// The control or the nearest one around it that has a hint; null when none has.
QWidget* HintOwnerOf(QWidget* control)
{
    // A window's own hint still counts, but the search does not go on to the window's parent.
    while (control && GetHint(control).isEmpty())
        control = control->isWindow() ? nullptr : control->parentWidget();
    return control;
}

/// The controls of our own kit show their clipped texts themselves.
template <class Control>
Control* AsPlain(QWidget* control)
{
    // The exact class is compared, where qobject_cast would also accept subclasses.
    return control->metaObject() == &Control::staticMetaObject ? static_cast<Control*>(control) : nullptr;
}

bool IsMouseElsewhere(QWidget* control)
{
    // While another widget holds the mouse, as during a drag, the pointer's place says nothing
    // about this control.
    const QWidget* grabber = QWidget::mouseGrabber();
    return grabber && grabber != control && grabber != SurfaceOf(control);
}

QString IfClipped(const QString& text, QPoint textPoint, CHintRequest& info)
{
    const QWidget* surface = SurfaceOf(info.HintControl);
    // A text 120 wide that starts at 14 on a surface 130 wide has only 116 to fit in, so it is
    // clipped and becomes the hint. HintPos is changed only in that case.
    if (GetTextSize(info.HintControl->font(), text).width() <= surface->width() - textPoint.x())
        return {};
    info.HintPos = surface->mapToGlobal(textPoint);
    return text;
}

QString TabHint(const QTabBar& tabs, CHintRequest& info)
{
    const int index = tabs.tabAt(info.CursorPos);
    const auto* pages = qobject_cast<QTabWidget*>(tabs.parentWidget());
    // Off the tabs the index is -1, and both lookups then give null. A bar outside a QTabWidget is
    // expected to carry its page in the tab data.
    const QWidget* page = pages ? pages->widget(index) : qobject_cast<QWidget*>(tabs.tabData(index).value<QObject*>());
    if (!page)
        return {};
    info.CursorRect = tabs.tabRect(index);
    info.HintPos = tabs.mapToGlobal(info.CursorRect.topLeft() + QPoint(0, info.CursorRect.height()));
    return GetShortHint(GetHint(page));
}

QString ListHint(QListWidget& list, CHintRequest& info)
{
    const QListWidgetItem* item = list.itemAt(info.CursorPos);
    if (!item || IsMouseElsewhere(&list))
        return {};
    info.CursorRect = list.visualItemRect(item);
    const bool hasMark = item->data(Qt::CheckStateRole).isValid();
    // A check mark pushes the text to the right, so less width is left for it.
    const int left = hasMark ? list.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 1 : 0;
    return IfClipped(item->text(), {left, info.CursorRect.top() - HintFrame}, info);
}

QString EditHint(const QLineEdit& edit, CHintRequest& info)
{
    // A hint would reveal in plain text what a password field masks.
    const bool isSecret = edit.echoMode() != QLineEdit::Normal;
    if (isSecret || qobject_cast<QComboBox*>(edit.parentWidget()))
        return {};
    return IfClipped(edit.text(), {0, edit.height()}, info);
}

QString MemoHint(QPlainTextEdit& memo, CHintRequest& info)
{
    // Lines that wrap always fit.
    if (memo.lineWrapMode() != QPlainTextEdit::NoWrap || IsMouseElsewhere(&memo))
        return {};
    const QTextCursor cursor = memo.cursorForPosition(info.CursorPos);
    const QRect caret = memo.cursorRect(cursor);
    info.CursorRect = QRect(0, caret.top(), memo.width(), caret.height());
    // cursorForPosition gives the nearest line even when the mouse is below the last one, so the
    // line's rectangle has to be tested too.
    if (!info.CursorRect.contains(info.CursorPos))
        return {};
    return IfClipped(cursor.block().text(), {0, caret.top() - HintFrame}, info);
}

QString HintUnderMouse(CHintRequest& info)
{
    if (const auto* tabs = qobject_cast<QTabBar*>(info.HintControl))
        return TabHint(*tabs, info);
    if (auto* list = AsPlain<QListWidget>(info.HintControl))
        return ListHint(*list, info);
    if (const auto* edit = AsPlain<QLineEdit>(info.HintControl))
        return EditHint(*edit, info);
    if (auto* memo = AsPlain<QPlainTextEdit>(info.HintControl))
        return MemoHint(*memo, info);
    return {};
}

} // namespace

CAppHandlerShowHint::CAppHandlerShowHint()
{
    // One instance at a time, because the global pointer names the current one and the destructor
    // clears it. The application object must already exist to take the filter.
    EXPECTATION_MSG(!AppHandlerShowHint, "AppHandlerShowHint==NULL");
    AppHandlerShowHint = this;
    qApp->installEventFilter(this);
}

CAppHandlerShowHint::~CAppHandlerShowHint()
{
    AppHandlerShowHint = nullptr;
}

void CAppHandlerShowHint::DoShowHint(QString& hint, bool& canShow, CHintRequest& info)
{
    const QWidget* owner = HintOwnerOf(info.HintControl);
    // Clearing "-" here still lets the text under the mouse take its place, so a clipped list item
    // can show despite it.
    if (hint == u"-" || PageControlOf(info.HintControl) || (owner && PageControlOf(owner)))
        hint.clear();
    if (hint.isEmpty())
        hint = HintUnderMouse(info);
    // The mark is tested again because a tab's hint comes from its page and may itself be "-".
    canShow = !hint.isEmpty() && hint != u"-";
}

bool CAppHandlerShowHint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;

    auto* surface = static_cast<QWidget*>(watched);
    QWidget* control = ControlOfSurface(surface);
    const QWidget* owner = HintOwnerOf(control);
    // Kept apart from the working copy, so that a hint changed by DoShowHint can be told from one
    // left alone.
    const QString prepared = owner ? GetShortHint(GetHint(owner)) : QString();
    const QPoint mouse = static_cast<QHelpEvent*>(event)->globalPos();
    CHintRequest info{control, SurfaceOf(control)->mapFromGlobal(mouse), {}, mouse};
    QString hint = prepared;
    bool canShow = true;
    RunGuarded([&] { DoShowHint(hint, canShow, info); });

    // A request that is let through reaches a control that makes its own hints, or else climbs to the hint's owner.
    if (canShow ? hint == prepared : owner != surface)
        return false;
    if (canShow)
        ShowTextHint(SurfaceOf(control), hint, SurfaceOf(control)->mapFromGlobal(info.HintPos), info.CursorRect);
    else
        HideHint();
    // Qt offers a tooltip event to the parent widget unless it is both handled and accepted, so
    // both are needed to keep an outer hint from appearing.
    event->accept();
    return true;
}
