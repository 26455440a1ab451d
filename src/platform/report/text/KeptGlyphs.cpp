/*
 * Keeps the glyphs of a laid-out text in compact form and draws them again, line by line, without
 * the layout. `Keep` flattens all runs into shared arrays of 16-bit glyph numbers and horizontal
 * steps, or returns null when something would not fit exactly. `Draw` finds the runs of a line and
 * regains the positions by adding up the steps.
 */
#include "platform/report/text/KeptGlyphs.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

namespace {

/// The multiple of 1/64 that Qt's text layout places a line at: the fraction beyond it is cut off.
double QFixedToReal(double value)
{
    // For 1.01 the product is 64.64, cut to 64, and the result is 1.
    return std::trunc(value * 64) / 64;
}

} // namespace

std::shared_ptr<const CKeptGlyphs> CKeptGlyphs::Keep(const QTextLayout& layout, const QBrush& color)
{
    // `Draw` rebuilds a run from its font, glyphs and positions alone, so a run with one of these
    // flags cannot be kept.
    const QGlyphRun::GlyphRunFlags drawn = {QGlyphRun::Overline, QGlyphRun::Underline, QGlyphRun::StrikeOut,
                                            QGlyphRun::RightToLeft};
    auto kept = std::make_shared<CKeptGlyphs>();
    kept->FColor = color;
    kept->FGlyphs.reserve(layout.text().size());
    kept->FSteps.reserve(layout.text().size());
    for (int line = 0; line < layout.lineCount(); ++line) {
        for (const QGlyphRun& run : layout.lineAt(line).glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            if (run.flags() & drawn)
                return nullptr;
            if (glyphs.isEmpty())
                continue;
            // Glyphs and places are kept in less room where that loses nothing.
            const QPointF first = positions.front();
            // The start is stored as `float`, so it must come through that conversion unchanged.
            if (float(first.x()) != first.x() || float(first.y()) != first.y())
                return nullptr;
            for (qsizetype at = 0; at < glyphs.size(); ++at) {
                // The distance from the glyph before, in sixty-fourths of a pixel: 7.5 pixels give
                // 480. It must be whole and fit 16 bits; the first glyph of a run has 0.
                const double step = (positions[at].x() - (at == 0 ? first.x() : positions[at - 1].x())) * 64;
                if (glyphs[at] > 0xFFFF || positions[at].y() != first.y() || step != std::trunc(step) ||
                    std::abs(step) > std::numeric_limits<qint16>::max())
                    return nullptr;
                kept->FGlyphs.push_back(quint16(glyphs[at]));
                kept->FSteps.push_back(qint16(step));
            }
            // The count so far marks the run's end, and the next run starts there. Runs are added
            // in ascending order of line, which the binary search in `Draw` needs.
            kept->FRuns.push_back({run.rawFont(), line, int(kept->FGlyphs.size()), float(first.x()), float(first.y())});
        }
    }
    kept->FGlyphs.shrink_to_fit();
    kept->FSteps.shrink_to_fit();
    kept->FRuns.shrink_to_fit();
    return kept;
}

void CKeptGlyphs::Draw(QPainter& painter, int line, QPointF position) const
{
    const auto first = std::ranges::lower_bound(FRuns, line, {}, &CRun::Line);
    // A line without glyphs, such as an empty one, has no run and draws nothing.
    if (first == FRuns.end() || first->Line != line)
        return;
    // As the layout does: a colour of the text's own is drawn with a pen of no width, and the places are whole
    // sixty-fourths of a pixel from the line's.
    const QPen pen = painter.pen();
    if (FColor.style() != Qt::NoBrush)
        painter.setPen(QPen(FColor, 0));
    const QPointF origin(QFixedToReal(position.x()), QFixedToReal(position.y()));
    int start = first == FRuns.begin() ? 0 : std::prev(first)->End;
    for (auto run = first; run != FRuns.end() && run->Line == line; start = run->End, ++run) {
        QList<quint32> glyphs(run->End - start);
        QList<QPointF> positions(run->End - start);
        double left = run->Left;
        for (int at = start; at < run->End; ++at) {
            // Added before use; the first step is 0, so the first glyph lands on `Left`.
            left += FSteps[at] / 64.0;
            glyphs[at - start] = FGlyphs[at];
            positions[at - start] = origin + QPointF(left, run->Baseline);
        }
        QGlyphRun drawn;
        drawn.setRawFont(run->Font);
        drawn.setGlyphIndexes(glyphs);
        drawn.setPositions(positions);
        painter.drawGlyphRun({}, drawn);
    }
    // The painter belongs to the caller, so its pen is put back.
    if (FColor.style() != Qt::NoBrush)
        painter.setPen(pen);
}
