#include "platform/report/text/KeptGlyphs.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

namespace {

/// The multiple of 1/64 that Qt's text layout places a line at: the fraction beyond it is cut off.
double QFixedToReal(double value)
{
    return std::trunc(value * 64) / 64;
}

} // namespace

std::shared_ptr<const CKeptGlyphs> CKeptGlyphs::Keep(const QTextLayout& layout, const QBrush& color)
{
    const QGlyphRun::GlyphRunFlags drawn = {QGlyphRun::Overline, QGlyphRun::Underline, QGlyphRun::StrikeOut,
                                            QGlyphRun::RightToLeft};
    auto kept = std::make_shared<CKeptGlyphs>();
    kept->FColor = color;
    kept->FGlyphs.reserve(layout.text().size());
    kept->FLefts.reserve(layout.text().size());
    for (int line = 0; line < layout.lineCount(); ++line) {
        for (const QGlyphRun& run : layout.lineAt(line).glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            if (run.flags() & drawn)
                return nullptr;
            if (glyphs.isEmpty())
                continue;
            // Glyphs and places are kept in less room where that loses nothing.
            const float baseline = float(positions.front().y());
            for (qsizetype at = 0; at < glyphs.size(); ++at) {
                const float left = float(positions[at].x());
                if (glyphs[at] > 0xFFFF || left != positions[at].x() || baseline != positions[at].y())
                    return nullptr;
                kept->FGlyphs.push_back(quint16(glyphs[at]));
                kept->FLefts.push_back(left);
            }
            kept->FRuns.push_back({run.rawFont(), line, int(kept->FGlyphs.size()), baseline});
        }
    }
    kept->FGlyphs.shrink_to_fit();
    kept->FLefts.shrink_to_fit();
    kept->FRuns.shrink_to_fit();
    return kept;
}

void CKeptGlyphs::Draw(QPainter& painter, int line, QPointF position) const
{
    const auto first = std::ranges::lower_bound(FRuns, line, {}, &CRun::Line);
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
        for (int at = start; at < run->End; ++at) {
            glyphs[at - start] = FGlyphs[at];
            positions[at - start] = origin + QPointF(FLefts[at], run->Baseline);
        }
        QGlyphRun drawn;
        drawn.setRawFont(run->Font);
        drawn.setGlyphIndexes(glyphs);
        drawn.setPositions(positions);
        painter.drawGlyphRun({}, drawn);
    }
    if (FColor.style() != Qt::NoBrush)
        painter.setPen(pen);
}
