#pragma once

#include <QSize>
#include <QString>

class QFont;
class QRect;

/// The size of one line of text on the screen.
QSize GetTextSize(const QFont& font, const QString& text);

/// Resizes `rect` to the text as a label lays it out; with `wordWrap` its width is where lines break, and
/// `editControl` breaks overlong words too. An empty text is one line high.
void CalcTextExtent(const QFont& font, QRect& rect, Qt::Alignment alignment, Qt::LayoutDirection direction,
                    bool multiLine, bool showAccelChar, bool wordWrap, bool editControl, const QString& text);
