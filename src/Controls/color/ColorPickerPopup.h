#pragma once

#include "Controls/color/ColorPalette.h"

#include <QWidget>

class TColorPicker;

/// The palette that drops down from a colour picker.
class TColorPickerPopup : public QWidget {
public:
    explicit TColorPickerPopup(TColorPicker* picker);

    void UpdateLayout();
    void UpdatePosition();
    const CPaletteLayout& GetLayout() const { return FLayout; }
    void SetHighlight(int place);
    /// Opens with the picker's colour highlighted.
    void DropDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TColor HighlightedColor() const;
    void ApplyHighlight();
    void DrawPlace(QPainter& painter, int place, int enlargement) const;

    TColorPicker* FPicker;
    CPaletteLayout FLayout;
    int FHighlight = PaletteNothing;
    /// The pointer has not been inside since the palette opened, so a release only ends the opening click.
    bool FNotEntered = true;
};

/// A rectangle of that colour with a dark outline.
void DrawColorBox(QPainter& painter, const QRect& box, TColor color);
/// The red cross that stands for "no colour".
void DrawNoColorCross(QPainter& painter, const QRect& area);
