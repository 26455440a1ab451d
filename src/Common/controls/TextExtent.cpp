/*
 * Measures text with QFontMetrics, either as a single line or as a label lays it out.
 */
#include "Common/controls/TextExtent.h"

#include <QFontMetrics>
#include <QStyle>

QSize GetTextSize(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void CalcTextExtent(const QFont& font, QRect& rect, Qt::Alignment alignment, Qt::LayoutDirection direction,
                    bool multiLine, bool showAccelChar, bool wordWrap, bool editControl, const QString& text)
{
    int flags = Qt::TextExpandTabs | QStyle::visualAlignment(direction, alignment & Qt::AlignHorizontal_Mask).toInt();
    if (!multiLine)
        flags |= Qt::TextSingleLine | Qt::TextDontClip;
    if (multiLine && wordWrap)
        flags |= Qt::TextWordWrap;
    if (showAccelChar)
        flags |= Qt::TextShowMnemonic;

    // A lone "&" shown as an accelerator draws nothing, like an empty text; the added space gives
    // both the height of a line.
    const bool showsNothing = text.isEmpty() || (showAccelChar && text == u"&");
    const auto measure = [&] {
        return QFontMetrics(font).boundingRect(rect, flags, showsNothing ? text + u' ' : text).size();
    };
    QSize size = measure();
    // Word wrapping leaves a word wider than the rectangle whole. Only then is the text measured
    // again, with breaks allowed anywhere.
    if (editControl && (flags & Qt::TextWordWrap) && rect.width() > 0 && size.width() > rect.width()) {
        flags = (flags & ~Qt::TextWordWrap) | Qt::TextWrapAnywhere;
        size = measure();
    }
    rect.setSize(size);
}
