#pragma once

#include <QCache>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <algorithm>

class QPaintDevice;

/// Cell lines shaped and laid out once, as a painter's drawText would lay them out, and kept while they are drawn
/// again: a grid repaints most of its texts unchanged when it scrolls by a row, moves its current row or is uncovered,
/// and shaping is most of the cost of drawing a short text. The least recently drawn lines make room for new ones.
class CShapedLines {
public:
    /// The lines kept at least, some 1.6 kB each for a short text.
    static constexpr int MinRoom = 1024;

    CShapedLines() = default;
    /// A copy starts empty: the layouts are only a cache.
    CShapedLines(const CShapedLines&) {}
    CShapedLines& operator=(const CShapedLines&) { return *this; }

    /// The line laid out in the font, as a painter of the direction on the device lays it out: a single line of
    /// unlimited width at (0, 0).
    const QTextLayout& Get(const QString& line, const QFont& font, const QPaintDevice& device,
                           Qt::LayoutDirection direction);
    /// Keeps room for the lines of the cells that a repaint draws, twice over, so that a grid larger than the least
    /// room does not drive its own lines out.
    void KeepRoomFor(int lines) { FLines.setMaxCost(std::max(MinRoom, 2 * lines)); }

private:
    struct CKey {
        QString Line;
        QFont Font;
        /// A font's equality leaves out the resolution that it was resolved for, which sets its pixel size.
        int DpiX, DpiY;
        Qt::LayoutDirection Direction;

        bool operator==(const CKey&) const = default;
    };
    friend size_t qHash(const CKey& key, size_t seed);

    QCache<CKey, QTextLayout> FLines{MinRoom};
};
