/*
 * Paints a scroll bar from a kept picture as long as its look stays the same. paintEvent first
 * rules out a pressed or hovered bar and targets that CopiesExactly rejects, then compares the
 * current look with the last one drawn and redraws the picture on a difference. Whatever the
 * picture cannot serve falls through to QScrollBar's own painting.
 */
#include "Controls/grid/GridScrollBar.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {

// Reads each pixel as a QRgb, so the image must have a 32-bit format with alpha, as the one from
// Draw has.
bool IsOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

} // namespace

CGridScrollBar::CGridScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) {}

void CGridScrollBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!FPressed && !underMouse() && CopiesExactly(painter)) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        // The look is stored even when Draw returns a null picture, so a bar that is not opaque is
        // tried once per look and not at every repaint.
        if (const CLook look = LookOf(option); !FLookDrawn || !(look == FLook)) {
            FLook = look;
            FLookDrawn = true;
            FPicture = Draw(option);
        }
        if (!FPicture.isNull()) {
            painter.drawImage(0, 0, FPicture);
            return;
        }
    }
    // Only one painter may be active on a widget, and the base class opens its own.
    painter.end();
    QScrollBar::paintEvent(event);
}

bool CGridScrollBar::CopiesExactly(QPainter& painter) const
{
    // A bar that fades in and out changes without any change of what it shows.
    if (!painter.isActive() || devicePixelRatioF() != 1 ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this))
        return false;
    // A picture of whole pixels copies into an image of 32-bit colours exactly as the style would draw there.
    const QPaintDevice* target = painter.paintEngine()->paintDevice();
    if (target->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(target)->format();
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

CGridScrollBar::CLook CGridScrollBar::LookOf(const QStyleOptionSlider& option) const
{
    // The style may take the colour of the scroll area that holds the bar.
    const QWidget* area = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    return {option.rect,
            int(option.state),
            option.direction,
            option.palette.cacheKey(),
            area ? area->palette().cacheKey() : 0,
            option.minimum,
            option.maximum,
            option.sliderPosition,
            option.sliderValue,
            option.singleStep,
            option.pageStep,
            option.upsideDown,
            style()};
}

QImage CGridScrollBar::Draw(const QStyleOptionSlider& option) const
{
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels that the style leaves untouched stay transparent, which is how IsOpaque finds them.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    painter.end();
    return IsOpaque(picture) ? picture : QImage();
}

void CGridScrollBar::mousePressEvent(QMouseEvent* event)
{
    FPressed = true;
    QScrollBar::mousePressEvent(event);
}

void CGridScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    // With two buttons down, releasing one leaves the other in buttons(), so the bar still counts
    // as pressed.
    FPressed = event->buttons() != Qt::NoButton;
}

void CGridScrollBar::hideEvent(QHideEvent* event)
{
    // A hidden bar holds no image memory; clearing the flag makes the next eligible paint draw
    // anew.
    FPicture = {};
    FLookDrawn = false;
    QScrollBar::hideEvent(event);
}
