#include "Frames/params/FramDataSetParams.h"

#include "params/CustomParamEditor.h"
#include "platform/ui/Guard.h"

#include <QScrollBar>
#include <QWheelEvent>

void TFrameDataSetParams::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    // A handler can run inside a locked operation, when that hides the control which has the focus.
    if (IsLocked())
        PostGuarded(this, [this] { FrameResize(); });
    else
        UpdateFrame();
}

void TFrameDataSetParams::InUpdate(const std::function<void()>& action)
{
    BeginUpdate();
    try {
        action();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TFrameDataSetParams::UpdateFrame(bool twoPasses)
{
    Locked("UpdateFrame", [&] {
        Editors.ApplyStates();
        // The room for the scroll bars is worked out here: they themselves appear only later, from the event loop.
        QSize room = maximumViewportSize();
        QSize content = ArrangeIn(room);
        if (twoPasses) {
            if (content.width() > room.width())
                room.rheight() -= horizontalScrollBar()->sizeHint().height();
            if (content.height() > room.height())
                room.rwidth() -= verticalScrollBar()->sizeHint().width();
            content = ArrangeIn(room);
        }
        widget()->resize(content.expandedTo(room));

        if (std::exchange(FShowAfterBuild, false)) {
            ChainTabOrder();
            widget()->show();
        }
    });
}

QSize TFrameDataSetParams::ArrangeIn(QSize size)
{
    Editors.Arrange(size);
    const QRect covered = widget()->childrenRect();
    return {covered.x() + covered.width(), covered.y() + covered.height()};
}

void TFrameDataSetParams::FrameResize()
{
    if (!IsLocked() && FUpdateCount == 0)
        UpdateFrame();
}

void TFrameDataSetParams::resizeEvent(QResizeEvent* event)
{
    RunGuarded([this] { FrameResize(); });
    QScrollArea::resizeEvent(event);
}

void TFrameDataSetParams::wheelEvent(QWheelEvent* event)
{
    FrameMouseWheel(*event);
}

void TFrameDataSetParams::FrameMouseWheel(QWheelEvent& wheel)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - wheel.angleDelta().y());
    wheel.setAccepted(bar->maximum() > 0);
}

QList<QWidget*> TFrameDataSetParams::FocusControls() const
{
    QList<QWidget*> controls;
    for (const auto& editor : Editors)
        for (QWidget* control : editor->Controls())
            if (control->focusPolicy() != Qt::NoFocus)
                controls += control;
    return controls;
}

/// Controls made after their form would otherwise be its last tab stops, in the order of the text.
void TFrameDataSetParams::ChainTabOrder()
{
    QWidget* previous = this;
    for (QWidget* control : FocusControls())
        setTabOrder(std::exchange(previous, control), control);
}

QWidget* TFrameDataSetParams::GetFirstFocusControl() const
{
    for (QWidget* control : FocusControls())
        if (!control->isHidden())
            return control;
    return nullptr;
}
