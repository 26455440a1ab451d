/*
 * Measures whether a cell cuts off its text and shows or hides the hint to match; an empty
 * `HintStr` carries "no hint" between the two steps.
 */
#include "Controls/grid/CellHint.h"

#include "platform/runtime/Text.h"
#include "platform/ui/Hints.h"

#include <QFontMetrics>

THintInfo ClippedTextHint(const QString& text, const QFont& font, const TRect& cell)
{
    constexpr int spare = 2;
    const QFontMetrics metrics(font);
    const QStringList lines = SplitLines(text);
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) + spare <= cell.Width(); };
    if (lines.size() * metrics.height() + spare <= cell.Height() && std::ranges::all_of(lines, fits))
        return {};
    return {text, {cell.Left, cell.Top}, cell};
}

void ShowCellHintWindow(QWidget* grid, const THintInfo& hint)
{
    if (hint.HintStr.isEmpty())
        HideHint();
    else
        ShowTextHint(grid, hint.HintStr, hint.HintPos, hint.CursorRect.ToQRect());
}
