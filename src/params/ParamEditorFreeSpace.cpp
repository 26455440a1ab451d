/*
 * Fits cells one at a time into the free part of a panel. Corners run from left to right with
 * falling y, the first at x 0; ChooseCorner picks a step that has room, and Take replaces the
 * steps that the new cell covers.
 */
#include "params/ParamEditorFreeSpace.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/Exception.h"

size_t CParamEditorFreeSpace::ChooseCorner(QSize minSize) const
{
    const size_t last = Corners.size() - 1;
    for (size_t i = last; i > 0; --i) {
        // An open row goes on at the last corner whatever the cell's height; otherwise the step
        // must be at least as high as minSize.
        const bool continuesRow = i == last && !RowClosed;
        const bool fitsIntoStep = Corners[i - 1].y() - Corners[i].y() >= minSize.height();
        if (Width - Corners[i].x() >= minSize.width() && (continuesRow || fitsIntoStep))
            return i;
    }
    // The full width below all cells takes what fits nowhere else, even a cell that is too wide.
    return 0;
}

QRect CParamEditorFreeSpace::Take(QSize minSize, QSize maxSize, bool startsRow, bool endsRow)
{
    if (Corners.empty())
        throw Exception(Localize("Не могу разместить параметр для запроса"));
    size_t index = startsRow ? 0 : ChooseCorner(minSize);
    const QPoint corner = Corners[index];
    const int right = std::min(corner.x() + maxSize.width(), Width);
    const int bottom = corner.y() + maxSize.height();
    RowClosed = right >= Width || endsRow;

    // The cell buries every step at its left that does not reach below it.
    while (index > 0 && Corners[index - 1].y() <= bottom)
        --index;
    // With corners (0, 30) and (100, 0), a cell of 100 by 40 at the second buries the first step
    // and leaves (0, 40) and (200, 0).
    Corners.resize(index + 1);
    Corners.back().setY(bottom);
    if (!RowClosed)
        Corners.emplace_back(right, corner.y());
    return {corner, QSize(right - corner.x(), maxSize.height())};
}
