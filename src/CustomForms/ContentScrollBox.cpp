#include "CustomForms/ContentScrollBox.h"

#include <QEvent>
#include <QScrollBar>

#include <utility>

namespace {

/// Below this the content would no longer be usable at all, scroll bars or not.
const QSize SmallestRoom(120, 80);

} // namespace

TContentScrollBox::TContentScrollBox(QWidget* parent, QWidget* content) : QScrollArea(parent)
{
    setObjectName("ContentScrollBox");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(content);
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void TContentScrollBox::SetRoom(QSize room)
{
    if (room == FRoom)
        return;
    FRoom = room;
    updateGeometry();
}

bool TContentScrollBox::viewportEvent(QEvent* event)
{
    // The content's layout reports a change only to the viewport; the form around the box learns it here, so that
    // it grows when controls appear, as it would without the box.
    if (event->type() == QEvent::LayoutRequest) {
        if (const std::pair hints(sizeHint(), minimumSizeHint()); hints != std::exchange(FHints, hints))
            updateGeometry();
    }
    return QScrollArea::viewportEvent(event);
}

QSize TContentScrollBox::sizeHint() const
{
    // The scroll area's own hint stops at a few dozen lines, which would squeeze a large card.
    return widget()->sizeHint();
}

QSize TContentScrollBox::minimumSizeHint() const
{
    const QSize content = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
    if (!FRoom.isValid())
        return content;
    // A scroll bar takes room across the side that it scrolls, and may make the other side too narrow.
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    bool tall = content.height() > FRoom.height();
    const bool wide = content.width() + (tall ? barWidth : 0) > FRoom.width();
    tall = tall || (wide && content.height() + barHeight > FRoom.height());
    const QSize least(wide ? FRoom.width() : content.width() + (tall ? barWidth : 0),
                      tall ? FRoom.height() : content.height() + (wide ? barHeight : 0));
    return least.expandedTo(SmallestRoom.boundedTo(content));
}
