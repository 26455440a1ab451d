#include "Controls/grid/DBGridExt.h"

#include "platform/runtime/Text.h"

#include <QPainter>
#include <QStyleOption>

namespace {

int ColorDistance(TColor first, TColor second)
{
    const TColor a = ColorToRGB(first), b = ColorToRGB(second);
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

bool IsTicked(const TField& field)
{
    if (field.IsNull())
        return false;
    const TFieldType type = field.GetDataType();
    // "0" is what unticking writes into a text.
    if (type == ftString || type == ftWideString)
        return !field.GetAsString().isEmpty() && field.GetAsString() != "0";
    if (type == ftBoolean)
        return field.GetAsBoolean();
    if (field.IsNumeric())
        return field.GetAsFloat() != 0;
    return field.GetValueKind() == TValueKind::DateTime || IsBlobKind(type) || type == ftWideMemo;
}

QStringList TitleLines(const TColumn* column)
{
    return column->GetTitle()->GetCaption().replace("\r\n", "\n").split(u'\n');
}

int TitleLineHeight(const TColumn* column)
{
    return QFontMetrics(column->GetTitle()->GetFont()).height();
}

/// Points down for an ascending order.
void DrawOrderMark(QPainter& painter, const TRect& cell, bool ascend, TColor fill)
{
    constexpr int half = 5;
    const QPoint centre(cell.Right - 11, (cell.Top + cell.Bottom) / 2);
    const int base = ascend ? -half : half;
    const QPoint left = centre + QPoint(-half, base), right = centre + QPoint(half, base);
    const QPoint tip = centre - QPoint(0, base);
    painter.setBrush(ToQColor(fill));
    painter.setPen(ToQColor(clBtnShadow));
    painter.drawPolygon(QPolygon({right, left, tip}));
}

} // namespace

bool TDBGridExt::CheckBooleanField(const TColumn* column, bool* value) const
{
    const TField* field = column && column->GetVisible() ? column->GetField() : nullptr;
    if (!field)
        return false;
    const auto* extended = qobject_cast<const TColumnEx*>(column);
    if (field->GetDataType() != ftBoolean && !(extended && extended->GetDrawMethod() == cdmCheckMark))
        return false;
    if (value)
        *value = IsTicked(*field);
    return true;
}

TGridDrawState TDBGridExt::CellState(int dataCol, bool currentRow) const
{
    const TGridDrawState state = TDBGrid::CellState(dataCol, currentRow);
    return currentRow && Has(dgxHiliteRow) ? state + gdSelected : state;
}

void TDBGridExt::DrawDataCell(const TRect& rect, int dataCol, TGridDrawState state)
{
    TColumn* column = GetColumn(dataCol);
    const bool hilite = state.Contains(gdSelected);
    if (hilite)
        ApplyHighlight();
    // Whatever the handlers leave undrawn must not show the colour of the grid lines.
    if (OnPreDrawColumnCell || OnAdjustCellTextRect || !DefaultDrawing)
        GetCanvas()->FillRect(rect);

    TRect content = rect;
    bool drawDefault = true;
    if (OnPreDrawColumnCell)
        OnPreDrawColumnCell(content, dataCol, column, state, hilite, drawDefault);
    if (!drawDefault || !DefaultDrawing)
        return;
    if (OnAdjustCellTextRect)
        OnAdjustCellTextRect(content, column);
    DefaultDrawColumnCellExt(content, dataCol, column, state);
}

void TDBGridExt::ApplyHighlight()
{
    TGridCanvas& canvas = *GetCanvas();
    canvas.BrushColor = IsActiveControl() ? FHighlightColor : FHighlightInactiveColor;
    // The grid's text colour competes, not the column's, which is grey in a disabled grid.
    const bool gridColorReadsBetter =
        canvas.BrushColor != FHighlightColor &&
        ColorDistance(clWindowText, canvas.BrushColor) > ColorDistance(clHighlightText, canvas.BrushColor);
    canvas.FontColor = gridColorReadsBetter ? clWindowText : clHighlightText;
}

void TDBGridExt::DefaultDrawColumnCellExt(const TRect& rect, int, TColumn* column, TGridDrawState)
{
    const TField* field = column->GetField();
    if (bool ticked = false; CheckBooleanField(column, &ticked))
        DrawTick(rect, column, ticked);
    else if (field && field->IsMemo() && Has(dgxDrawMemoText))
        GetCanvas()->TextRect(rect, field->GetAsString(), column->GetAlignment());
    else
        GetCanvas()->TextRect(rect, column->GetDisplayText(), column->GetAlignment());
}

QRect TDBGridExt::TickRect(const TRect& cell) const
{
    const int width = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int height = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return {cell.Left + (cell.Width() - width) / 2, cell.Top + (cell.Height() - height) / 2, width, height};
}

void TDBGridExt::DrawTick(const TRect& rect, const TColumn* column, bool ticked)
{
    GetCanvas()->FillRect(rect);
    if (!ticked && !CanEditColumn(column))
        return;
    QStyleOptionButton box;
    box.palette = palette();
    box.rect = TickRect(rect);
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    QPainter& painter = *GetCanvas()->Painter;
    painter.save();
    painter.setClipRect(rect.ToQRect());
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    painter.restore();
}

void TDBGridExt::DrawTitleCell(QPainter& painter, int dataCol, TGridDrawState state)
{
    const TColumn* column = GetColumn(dataCol);
    const TRect cell = CellRect(dataCol, -1);
    const TColor color = column->GetTitle()->GetColor();
    DrawFixedBackground(painter, cell.ToQRect(), state, color);
    DrawTitleLines(painter, dataCol);
    if (Has(dgxDrawOrderMark) && !FOrderField.isEmpty() && SameText(column->GetFieldName(), FOrderField))
        DrawOrderMark(painter, cell, FOrderAscend, color);
}

void TDBGridExt::DrawTitleLines(QPainter& painter, int dataCol)
{
    const TColumn* column = GetColumn(dataCol);
    const TColumnTitle* title = column->GetTitle();
    const QStringList lines = TitleLines(column);
    const int lineHeight = TitleLineHeight(column);
    const TRect cell = CellRect(dataCol, -1);
    const auto drawRule = [&](int y) { painter.fillRect(cell.Left, y, cell.Width(), 1, palette().mid()); };
    painter.setFont(title->GetFont());
    painter.setPen(ToQColor(isEnabled() ? clBtnText : clGrayText));

    std::pair<int, int> groupAbove;
    int top = cell.Top + 1;
    for (int line = 0; line < lines.size(); ++line, top += lineHeight) {
        const std::pair<int, int> group = TitleGroup(dataCol, line);
        const int left = CellRect(group.first, -1).Left;
        const QRect band(left, top, CellRect(group.second, -1).Right - left - 1, lineHeight);
        // Covers the lines between the columns that share the band.
        if (group.first != group.second)
            painter.fillRect(band.adjusted(0, line == 0 ? -1 : 0, 0, 0), ToQColor(title->GetColor()));
        const QRect box = band.adjusted(TGridCanvas::TextMargin, 0, -TGridCanvas::TextMargin, 0);
        painter.drawText(box, int(title->GetAlignment()) | Qt::TextSingleLine | Qt::TextExpandTabs,
                         painter.fontMetrics().elidedText(lines[line], Qt::ElideRight, box.width()));
        if (line > 0 && group != groupAbove)
            drawRule(top);
        groupAbove = group;
    }
    if (groupAbove.first != groupAbove.second)
        drawRule(top);
}

std::pair<int, int> TDBGridExt::TitleGroup(int dataCol, int line) const
{
    if (!Has(dgxTitleRowsGlued))
        return {dataCol, dataCol};
    const TColumn* column = GetColumn(dataCol);
    const QStringList leadingLines = TitleLines(column).first(line + 1);
    const auto reach = [&](int step) {
        int last = dataCol;
        for (int next = NextVisibleColumn(last, step); next >= 0; next = NextVisibleColumn(last, step)) {
            const TColumn* neighbour = GetColumn(next);
            if (TitleLineHeight(neighbour) != TitleLineHeight(column) ||
                TitleLines(neighbour).mid(0, line + 1) != leadingLines)
                break;
            last = next;
        }
        return last;
    };
    return {reach(-1), reach(1)};
}

THintInfo TDBGridExt::HintAt(QPoint point)
{
    const CGridHit hit = MouseCoord(point);
    if (!ShowHint || hit.Column < 0)
        return {};
    TColumn* column = GetColumn(hit.Column);
    TRect rect = CellRect(hit.Column, hit.Row);
    if (hit.Area == CGridHit::Title) {
        rect.Right -= 1 + TGridCanvas::TextMargin; // so that every shortened title has its hint
        return ClippedTextHint(column->GetTitle()->GetCaption(), column->GetTitle()->GetFont(), rect);
    }
    const TField* field = column->GetField();
    if (!field)
        return {};

    const CRowScope scope(*GetDataSet(), hit.Row);
    THintInfo hint{{}, {rect.Left, rect.Top}, rect};
    bool filled = false;
    if (OnAdjustCellTextRect)
        OnAdjustCellTextRect(rect, column);
    if (OnShowCellHint)
        OnShowCellHint(rect, &hint, column, filled);
    if (filled)
        return hint;
    if (CheckBooleanField(column))
        return {};
    if (field->IsMemo() && Has(dgxMemoHint))
        return {field->GetAsString(), {rect.Left, rect.Top}, rect};
    return ClippedTextHint(column->GetDisplayText(), column->GetFont(), rect);
}
