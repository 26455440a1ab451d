#include "Controls/grid/GridCanvas.h"

#include "platform/ui/Guard.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

void TGridCanvas::FillRect(const TRect& rect) const
{
    ++FFillCount;
    Painter->fillRect(rect.ToQRect(), ToQColor(BrushColor));
}

void TGridCanvas::TextRect(const TRect& rect, QStringView text, Qt::Alignment alignment) const
{
    FillRect(rect);
    if (text.isEmpty())
        return;
    Painter->setFont(Font);
    Painter->setPen(ToQColor(FontColor));

    const QRect box = rect.ToQRect().marginsRemoved({TextMargin, TextMargin, TextMargin, TextMargin});
    const int lineHeight = Painter->fontMetrics().height();
    // No character is narrower than two pixels, so the rest of a huge text need not be laid out.
    const int maxCharacters = std::max(box.width(), 0) / 2 + 1;
    const int flags = int(alignment & Qt::AlignHorizontal_Mask) | Qt::TextSingleLine | Qt::TextExpandTabs;
    for (int top = box.top(); top <= box.bottom() && !text.isEmpty(); top += lineHeight) {
        const auto isBreak = [](QChar character) { return character == u'\n' || character == u'\r'; };
        const qsizetype length = std::find_if(text.begin(), text.end(), isBreak) - text.begin();
        const QStringView line = text.first(length);
        const QString shown = line.left(maxCharacters).toString();
        const QRect lineBox(box.left(), top, box.width(), box.bottom() + 1 - top);
        // Cut at its left, an amount would read as a smaller one.
        if (!DrawShapedLine(lineBox, alignment, shown))
            Painter->drawText(lineBox, flags,
                              alignment & Qt::AlignLeft
                                  ? shown
                                  : Painter->fontMetrics().elidedText(shown, Qt::ElideRight, box.width()));
        text = text.mid(length + (text.sliced(length).startsWith(u"\r\n") ? 2 : 1));
    }
}

bool TGridCanvas::DrawShapedLine(const QRect& box, Qt::Alignment alignment, const QString& line) const
{
    // Tabs, length variants, line breaks and a right-to-left line are placed by rules of their own, and drawText
    // draws a font's lines apart from its text. A painter without a direction takes the line's own, which is left to
    // right before the first right-to-left script.
    const Qt::LayoutDirection direction = Painter->layoutDirection();
    const auto isSpecial = [direction](QChar character) {
        return character == u'\t' || character == u'\x9c' || character == QChar::LineSeparator ||
               character == QChar::ParagraphSeparator ||
               (direction == Qt::LayoutDirectionAuto && character >= u'\x590');
    };
    const QFont& font = Painter->font();
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    const bool left = horizontal == Qt::AlignLeft;
    if ((!left && horizontal != Qt::AlignRight && horizontal != Qt::AlignHCenter) || direction == Qt::RightToLeft ||
        font.underline() || font.overline() || font.strikeOut() || std::any_of(line.begin(), line.end(), isSpecial))
        return false;
    if (line.isEmpty())
        return true;

    const QTextLine shaped = FShapedLines.Get(line, font, *Painter->device(), direction).lineAt(0);
    // Near the edge, the cut's own measure decides.
    const qreal width = shaped.naturalTextWidth();
    if (!left && width > box.width() - 1)
        return false;

    // Placed as drawText places a single line: at the box's top, clipped to the box where it would leave it.
    const QRectF area(box);
    const qreal room = area.width() - width, advanceRoom = area.width() - shaped.horizontalAdvance();
    const qreal boundsLeft = left ? 0 : horizontal == Qt::AlignRight ? room : room / 2;
    const qreal drawnLeft = left ? 0 : horizontal == Qt::AlignRight ? advanceRoom : advanceRoom / 2;
    const bool clip =
        !area.contains(QRectF(area.x() + boundsLeft, area.y(), width, shaped.ascent() + shaped.descent()));
    if (clip) {
        Painter->save();
        Painter->setClipRect(area, Qt::IntersectClip);
    }
    shaped.draw(Painter, QPointF(area.x() + drawnLeft, area.y()));
    if (clip)
        Painter->restore();
    return true;
}

void TGridCanvas::WrappedTextRect(const TRect& rect, const QString& text) const
{
    FillRect(rect);
    Painter->setFont(Font);
    Painter->setPen(ToQColor(FontColor));
    const QRect box = rect.ToQRect().marginsRemoved({TextMargin, TextMargin, TextMargin, TextMargin});
    Painter->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

void TGridCanvas::RunDrawing(QObject* grid, const std::function<void()>& draw)
{
    try {
        draw();
    } catch (...) {
        if (!std::exchange(FFailed, true))
            PostGuarded(grid, [error = std::current_exception()] { std::rethrow_exception(error); });
    }
}

void TGridCanvas::DrawFocusRect(const TRect& rect) const
{
    Painter->setPen(QPen(ToQColor(FontColor), 1, Qt::DotLine));
    Painter->setBrush(Qt::NoBrush);
    Painter->drawRect(rect.ToQRect().adjusted(0, 0, -1, -1));
}
