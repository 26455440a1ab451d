#pragma once

#include <QImage>
#include <QScrollBar>

class QStyleOptionSlider;

/// A grid's scroll bar. It keeps its picture while nothing that the picture shows changes, and a repaint of the
/// whole window draws it from there: the style paints a long bar in many small fills that Qt hands to other threads,
/// which costs as much as several rows of cells. While the mouse rests on the bar or presses it, and wherever the
/// kept picture could differ from the style's own, it is painted as Qt paints it.
class CGridScrollBar : public QScrollBar {
public:
    explicit CGridScrollBar(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// All that the style draws the bar from.
    struct CLook {
        QRect Rect;
        int State = 0;
        Qt::LayoutDirection Direction = Qt::LeftToRight;
        qint64 Palette = 0;
        qint64 AreaPalette = 0;
        int Minimum = 0, Maximum = 0, Position = 0, Value = 0, SingleStep = 0, PageStep = 0;
        bool UpsideDown = false;
        const QStyle* Style = nullptr;

        bool operator==(const CLook&) const = default;
    };

    bool CopiesExactly(QPainter& painter) const;
    CLook LookOf(const QStyleOptionSlider& option) const;
    /// Null when the style leaves any pixel of the bar to what lies beneath it.
    QImage Draw(const QStyleOptionSlider& option) const;

    bool FPressed = false;
    CLook FLook;
    bool FLookDrawn = false;
    /// Of FLook; null when the style does not cover the whole bar.
    QImage FPicture;
};
