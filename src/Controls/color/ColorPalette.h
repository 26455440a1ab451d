#pragma once

#include "platform/graphics/Color.h"

#include <QRect>

/// The places of the colour picker's palette: 0 to 63 are the swatches, row by row.
constexpr int PaletteNothing = -1, PaletteMoreColors = -2, PaletteNoColor = -3;
constexpr int PaletteSide = 8, PaletteSwatches = PaletteSide * PaletteSide;

TColor PaletteColor(int index);

/// Where things lie in the palette, and how the arrow keys walk through it.
struct CPaletteLayout {
    int Square = 12;
    bool HasNoColor = true;

    QSize Size() const;
    /// Of a swatch or one of the two boxes.
    QRect RectOf(int place) const;
    QRect PreviewRect() const;
    QRect TextRect() const;
    int FontHeight() const { return Square - (Square > 14 ? 3 : 2); }

    int HitTest(QPoint point) const;
    /// The swatch of that colour, or else the box that leads to it.
    int ColorIndex(TColor color) const;
    /// Left and Right go row by row, Up and Down column by column.
    int Step(int place, int arrowKey) const;
};
