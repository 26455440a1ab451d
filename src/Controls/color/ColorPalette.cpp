/*
 * Works out where things lie in a colour palette and how the arrow keys move through it, without
 * drawing anything. Eight rows of swatches are followed by a ninth with the preview, the text, the
 * optional "no colour" box and the box for more colours. Swatches count from 0 and the other
 * places are negative, so the negative ones must be sorted out before any row arithmetic. The
 * rectangles all come from `CellRect`, which keeps hit testing and painting in agreement.
 */
#include "Controls/color/ColorPalette.h"

namespace {

constexpr int Gap = 1, Border = 1;

// Red, green, blue.
constexpr QRgb Swatches[PaletteSwatches] = {
    0x000000, 0x550000, 0x005500, 0x000055, 0x005555, 0x550055, 0x555500, 0x552A00, //
    0x242424, 0xAA0000, 0x00AA00, 0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAA00, 0xAA5500, //
    0x494949, 0xAA5555, 0x55AA55, 0x5555AA, 0x55AAAA, 0xAA55AA, 0xAAAA55, 0xD46A00, //
    0x6D6D6D, 0xD45555, 0x55D455, 0x5555D4, 0x55D4D4, 0xD455D4, 0xD4D455, 0xE97400, //
    0x929292, 0xD40000, 0x00D400, 0x0000D4, 0x00D4D4, 0xD400D4, 0xE9E900, 0xFF7F00, //
    0xB6B6B6, 0xFF0000, 0x00FF00, 0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFF9020, //
    0xDBDBDB, 0xFF5555, 0x55FF55, 0x5555FF, 0x55FFFF, 0xFF55FF, 0xFFFF55, 0xFFB73A, //
    0xFFFFFF, 0xFFAAAA, 0xAAFFAA, 0xAAAAFF, 0xAAFFFF, 0xFFAAFF, 0xFFFFAA, 0xFFDF55, //
};

constexpr int LastSwatch = PaletteSwatches - 1;
constexpr int NoColorColumn = 5, MoreColorsColumn = 6;
constexpr int LastRowStart = PaletteSwatches - PaletteSide;

// With a square of 12 the pitch is 13: column 0 starts at 2, column 7 at 93. A cell of two columns
// swallows the gap between them and is 2 * 13 - 1 = 25 wide.
QRect CellRect(int square, int row, int column, int columns = 1)
{
    const int pitch = square + Gap;
    return {Border + Gap + column * pitch, Border + Gap + row * pitch, columns * pitch - Gap, square};
}

int StepLeft(int place, bool hasNoColor)
{
    if (place == PaletteNothing)
        return PaletteMoreColors;
    if (place == PaletteMoreColors && hasNoColor)
        return PaletteNoColor;
    // Reached with a negative place only from the leftmost box of the bottom row, which follows
    // the last swatch. Swatch 0 stays put.
    return place < 0 ? LastSwatch : std::max(0, place - 1);
}

int StepRight(int place, bool hasNoColor)
{
    if (place == LastSwatch && hasNoColor)
        return PaletteNoColor;
    // `PaletteNothing` is -1, so adding 1 enters the palette at swatch 0.
    return place == LastSwatch || place < PaletteNothing ? PaletteMoreColors : place + 1;
}

// From the top of a column the walk goes on at the bottom of the column to its left: 3 leads to
// 58. The bottom of column 5 is the "no colour" box if there is one, so 6 leads there, or else to
// 61. Swatch 0 is the end.
int StepUp(int place, bool hasNoColor)
{
    if (place == PaletteNothing || place == PaletteSide - 1)
        return PaletteMoreColors;
    if (place < 0)
        return LastRowStart + (place == PaletteNoColor ? NoColorColumn : MoreColorsColumn);
    if (place == NoColorColumn + 1 && hasNoColor)
        return PaletteNoColor;
    if (place < PaletteSide)
        return place == 0 ? 0 : LastRowStart + place - 1;
    return place - PaletteSide;
}

// The reverse of `StepUp`: 58 leads to 3, and 61 to the "no colour" box or, without it, to 6. The
// walk ends at the box for more colours, which lies below both columns 6 and 7.
int StepDown(int place, bool hasNoColor)
{
    if (place == PaletteMoreColors || place >= LastRowStart + MoreColorsColumn)
        return PaletteMoreColors;
    if (place < 0)
        return place == PaletteNoColor ? NoColorColumn + 1 : 0;
    if (place == LastRowStart + NoColorColumn && hasNoColor)
        return PaletteNoColor;
    return place >= LastRowStart ? place - LastRowStart + 1 : place + PaletteSide;
}

} // namespace

// The index is not checked; it must be from 0 to 63.
TColor PaletteColor(int index)
{
    return RGB(qRed(Swatches[index]), qGreen(Swatches[index]), qBlue(Swatches[index]));
}

QSize CPaletteLayout::Size() const
{
    const int side = PaletteSide * (Square + Gap) + Gap + 2 * Border;
    return {side, side + Square + Gap};
}

// An absent "no colour" box gives an empty rectangle, which contains no point. Callers must keep
// `PaletteNothing` out, since it would give a cell left of the first column.
QRect CPaletteLayout::RectOf(int place) const
{
    if (place == PaletteMoreColors)
        return CellRect(Square, PaletteSide, MoreColorsColumn, 2);
    if (place == PaletteNoColor)
        return HasNoColor ? CellRect(Square, PaletteSide, NoColorColumn) : QRect();
    return CellRect(Square, place / PaletteSide, place % PaletteSide);
}

QRect CPaletteLayout::PreviewRect() const
{
    return CellRect(Square, PaletteSide, 0, 2);
}

QRect CPaletteLayout::TextRect() const
{
    return CellRect(Square, PaletteSide, 2, HasNoColor ? 3 : 4);
}

int CPaletteLayout::HitTest(QPoint point) const
{
    // The box that opens the colour dialog takes the gap along its right and bottom edges too.
    if (RectOf(PaletteMoreColors).adjusted(0, 0, 1, 1).contains(point))
        return PaletteMoreColors;
    // The loop runs from -3 up through the swatches; a point in a gap between them hits nothing.
    for (int place = PaletteNoColor; place < PaletteSwatches; ++place)
        if (place != PaletteNothing && RectOf(place).contains(point))
            return place;
    return PaletteNothing;
}

int CPaletteLayout::ColorIndex(TColor color) const
{
    if (color == clNone)
        return HasNoColor ? PaletteNoColor : PaletteMoreColors;
    for (int index = 0; index < PaletteSwatches; ++index)
        if (PaletteColor(index) == ColorToRGB(color))
            return index;
    return PaletteMoreColors;
}

int CPaletteLayout::Step(int place, int arrowKey) const
{
    switch (arrowKey) {
    case Qt::Key_Left:
        return StepLeft(place, HasNoColor);
    case Qt::Key_Right:
        return StepRight(place, HasNoColor);
    case Qt::Key_Up:
        return StepUp(place, HasNoColor);
    case Qt::Key_Down:
        return StepDown(place, HasNoColor);
    default:
        return place;
    }
}
