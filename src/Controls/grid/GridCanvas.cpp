#include "Controls/grid/GridCanvas.h"

#include "platform/ui/Guard.h"

#include <QPainter>

void TGridCanvas::FillRect(const TRect& rect) const
{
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
        QString shown = line.left(maxCharacters).toString();
        // Cut at its left, an amount would read as a smaller one.
        if (!(alignment & Qt::AlignLeft))
            shown = Painter->fontMetrics().elidedText(shown, Qt::ElideRight, box.width());
        Painter->drawText(QRect(box.left(), top, box.width(), box.bottom() + 1 - top), flags, shown);
        text = text.mid(length + (text.sliced(length).startsWith(u"\r\n") ? 2 : 1));
    }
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
