#pragma once

#include <QBrush>
#include <QRawFont>
#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

/// What drawing a laid-out text takes of its shaping: for each line, its runs of glyphs in one font, with their
/// places. It takes an eighth of the memory of the layout, and draws the lines as the layout would.
class CKeptGlyphs {
public:
    /// None when the layout draws more than glyphs in one colour: backgrounds, lines through or under the text,
    /// links, text from right to left. `color` is the text's colour; without a style, the painter's pen gives it.
    static std::shared_ptr<const CKeptGlyphs> Keep(const QTextLayout& layout, const QBrush& color);

    /// Draws a line of the layout as `QTextLine::draw` would at `position`.
    void Draw(QPainter& painter, int line, QPointF position) const;

private:
    struct CRun {
        QRawFont Font;
        int Line;
        /// Where its glyphs end in those of all runs.
        int End;
        /// The place of its first glyph.
        float Left, Baseline;
    };

    std::vector<CRun> FRuns;
    std::vector<quint16> FGlyphs;
    /// How far each glyph stands from the one before it in its run, in sixty-fourths of a pixel, as Qt places them.
    std::vector<qint16> FSteps;
    QBrush FColor;
};
