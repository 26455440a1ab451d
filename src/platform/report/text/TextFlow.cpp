/*
 * Breaks formatted text into lines of fixed size and place, and later draws ranges of them. The
 * constructor walks the blocks downwards, each Add method returning the bottom it reached, and
 * gathers passages, lines and cell boxes; at the end the lines are sorted by their tops. FindCut,
 * FillPageNumbers and Draw only read these and find their range through FirstLineFrom. A line is
 * drawn from kept glyphs, from its passage shaped again, or, in a passage with page numbers, from
 * a layout of its own. A process-wide count limits how many characters keep their glyphs.
 */
#include "platform/report/text/TextFlow.h"

#include "platform/report/model/View.h"
#include "platform/report/text/KeptGlyphs.h"
#include "platform/report/text/Markup.h"
#include "platform/richtext/RichDocument.h"

#include <QTextLayout>
#include <atomic>

namespace {

/// Text is measured this many times enlarged, since Qt's font sizes are whole pixels.
constexpr double Magnification = 12;
// Gives 16, so a text of 10 points is laid out 160 pixels high and scaled down by 12 when drawn.
constexpr double PixelsPerPoint = Magnification * 96 / 72;
// Heights are sums of floating-point numbers, so tops and bottoms are compared with this much
// slack.
constexpr double Tolerance = 0.01;
constexpr double TabWidth = 48, CellPadding = 4, WidestColumn = 1e5;

QTextCharFormat ToLayoutFormat(const CTextStyle& style)
{
    QTextCharFormat format = ToCharFormat(style);
    // The point size has to go, as it would depend on the device's resolution; the pixel size
    // takes its place. Without hinting the glyphs keep their proportions when the painter scales
    // them down.
    format.clearProperty(QTextFormat::FontPointSize);
    format.setProperty(QTextFormat::FontPixelSize, qRound(std::clamp(style.Size, 1.0, 400.0) * PixelsPerPoint));
    format.setFontHintingPreference(QFont::PreferNoHinting);
    if (style.FontName.isEmpty())
        format.setFontFamilies({"Arial"});
    return format;
}

/// `wordSpacing` widens each blank by so many pixels.
std::unique_ptr<QTextLayout> CreateLayout(std::span<const CTextRun> runs, const CParagraphFormat& format, bool wrap,
                                          double wordSpacing = 0)
{
    // At least one run is needed, since the first one's font becomes the font of the layout.
    QString text;
    QList<QTextLayout::FormatRange> ranges;
    for (const CTextRun& run : runs) {
        ranges.append({int(text.size()), int(run.Text.size()), ToLayoutFormat(run.Style)});
        if (wordSpacing != 0)
            ranges.back().format.setFontWordSpacing(wordSpacing);
        text += run.Text;
    }

    QTextOption option(format.Align);
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    option.setTabStopDistance(TabWidth * Magnification);
    // In a hanging first line the first tab leads to where the other lines begin: an indent of -20
    // puts the stop 20 units, or 240 layout pixels, from the line's start.
    if (format.FirstIndent < 0)
        option.setTabArray({-format.FirstIndent * Magnification});

    auto layout = std::make_unique<QTextLayout>(text, ranges.front().format.font());
    layout->setTextOption(option);
    layout->setFormats(ranges);
    layout->setCacheEnabled(true);
    return layout;
}

// Shared by the flows of the whole process, hence atomic. Lowering the limit does not drop glyphs
// that are already kept; it only stops new ones.
std::atomic<size_t> KeptCharacterLimit = std::numeric_limits<size_t>::max();
std::atomic<size_t> KeptCharacters = 0;

/// Takes the characters from what is left of the limit, if they fit into it.
bool ReserveKept(size_t characters)
{
    size_t kept = KeptCharacters;
    do {
        // When another thread changes the count in between, the exchange fails and loads the new
        // count, and the limit is checked again. With 90 of 100 taken, a request for 20 is refused
        // and takes nothing.
        if (kept + characters > KeptCharacterLimit)
            return false;
    } while (!KeptCharacters.compare_exchange_weak(kept, kept + characters));
    return true;
}

/// The colour of the whole text, when glyphs alone draw it; none when it has no colour of its own.
std::optional<QBrush> ColorOfGlyphs(std::span<const CTextRun> runs)
{
    // Two results must be told apart: no value means that the runs need more than glyphs in one
    // colour, while an empty brush means that they can be kept and take the painter's pen.
    const TColor color = runs.front().Style.Color;
    for (const CTextRun& run : runs) {
        const CTextStyle& style = run.Style;
        if (style.Color != color || style.Background != clNone || !style.Link.isEmpty() || style.Elevation != 0 ||
            style.Styles.Contains(fsUnderline) || style.Styles.Contains(fsStrikeOut))
            return std::nullopt;
    }
    return color == clNone ? QBrush() : QBrush(ToQColor(color));
}

} // namespace

size_t CTextFlow::SetKeptCharacterLimit(size_t characters)
{
    return KeptCharacterLimit.exchange(characters);
}

CTextFlow::~CTextFlow()
{
    // Gives back what AddLines reserved. A copy of the flow would give it back twice, which is one
    // reason why copying is deleted.
    KeptCharacters -= FKeptCharacters;
}

CTextFlow::CTextFlow(const TRichText& text, const COptions& options) : FOptions(options)
{
    for (const TTextBlock& block : text) {
        const auto* paragraph = std::get_if<CParagraph>(&block);
        FHeight = paragraph ? AddParagraph(*paragraph, {0, FHeight, options.Width, 0})
                            : AddRow(std::get<TTableRow>(block), FHeight);
    }
    // The cells of a row are laid out one after another, so a second cell's lines start above the
    // first one's last. The search by height needs them in order. Lines of one passage keep their
    // sequence, as each is at least 1 high.
    std::ranges::stable_sort(FLines, {}, [](const CLine& line) { return line.Bounds.top(); });
}

double CTextFlow::AddParagraph(const CParagraph& paragraph, QRectF column)
{
    const CParagraphFormat& format = paragraph.Format;
    column.adjust(format.LeftIndent, std::max(format.SpaceBefore, 0.0), -format.RightIndent, 0);
    // A picture stands on a line of its own.
    const auto isPicture = [](const CTextRun& run) { return !run.Picture.isNull(); };
    // Text, text, picture, text becomes a passage of two runs, a picture and another passage. Each
    // passage has a first line of its own, so the first indent applies again behind a picture.
    for (auto run = paragraph.Runs.begin(); run != paragraph.Runs.end();) {
        const auto end = isPicture(*run) ? run + 1 : std::find_if(run, paragraph.Runs.end(), isPicture);
        column.moveTop(isPicture(*run) ? AddPicture(*run, format.Align, column) : AddLines({run, end}, format, column));
        run = end;
    }
    return column.top() + std::max(format.SpaceAfter, 0.0);
}

std::unique_ptr<QTextLayout> CTextFlow::Shape(const CPassage& passage) const
{
    auto layout = CreateLayout(passage.Runs, passage.Format, FOptions.WordWrap);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // These widths must be the ones used for measuring: lines are later picked from a new
        // layout by their index, so it has to break at the same places.
        const double width = line.lineNumber() == 0 ? passage.FirstLineWidth : passage.LineWidth;
        line.setLeadingIncluded(true);
        line.setLineWidth(std::clamp(width, 1.0, WidestColumn) * Magnification);
    }
    layout->endLayout();
    return layout;
}

double CTextFlow::AddLines(std::span<const CTextRun> runs, const CParagraphFormat& format, const QRectF& column)
{
    // A hanging first line may reach back to the flow's left edge but not past it: at a column
    // left of 10, an indent of -30 becomes -10, and the first line is 10 wider than the others.
    const double firstIndent = std::max(format.FirstIndent, -column.left());
    CPassage& passage = FPassages.emplace_back(
        CPassage{std::vector(runs.begin(), runs.end()), format, column.width() - firstIndent, column.width()});
    const auto layout = Shape(passage);
    const QTextLayout& measured = *layout;
    if (const auto color = ColorOfGlyphs(runs); color) {
        // The room is reserved before the glyphs are taken, so that flows built at the same time
        // cannot exceed the limit together. If the layout cannot be kept, the reservation is
        // returned.
        if (const size_t characters = layout->text().size(); ReserveKept(characters)) {
            passage.Glyphs = CKeptGlyphs::Keep(measured, *color);
            if (passage.Glyphs)
                FKeptCharacters += characters;
            else
                KeptCharacters -= characters;
        }
    }
    double top = column.top();
    for (int index = 0; index < measured.lineCount(); ++index) {
        const QTextLine line = measured.lineAt(index);
        // Back from layout pixels: a height of 180 with a spacing of 2 gives 17. The minimum of 1
        // makes tops grow even under a negative spacing. The left edge is the column's; the offset
        // of centred or right-aligned text comes from the layout when it draws.
        const QRectF bounds(column.left() + (index == 0 ? firstIndent : 0), top,
                            line.naturalTextWidth() / Magnification,
                            std::max(line.height() / Magnification + FOptions.LineSpacing, 1.0));
        FLines.push_back({bounds, FPassages.size() - 1, index, line.textStart(), line.textLength()});
        FWidestLine = std::max(FWidestLine, bounds.right());
        top = bounds.bottom();
    }
    return top;
}

double CTextFlow::AddPicture(const CTextRun& run, Qt::AlignmentFlag align, const QRectF& column)
{
    const double room = std::max(column.width(), 1.0);
    // Pictures are only shrunk, in proportion: one of 600 by 400 in a room of 300 becomes 300 by
    // 200.
    QRectF bounds(column.topLeft(), run.PictureSize * std::min(1.0, room / run.PictureSize.width()));
    if (align == Qt::AlignRight || align == Qt::AlignHCenter)
        bounds.translate((room - bounds.width()) / (align == Qt::AlignRight ? 1 : 2), 0);
    FLines.push_back({.Bounds = bounds, .Picture = run.Picture});
    return bounds.top() + std::max(bounds.height(), 1.0);
}

double CTextFlow::AddRow(const TTableRow& row, double top)
{
    double total = 0;
    for (const CTableCell& cell : row)
        total += cell.Width;
    // A row wider than the flow is narrowed evenly: cells of 200 and 400 in a width of 300 become
    // 100 and 200. A narrower row keeps its widths.
    const double shrink = std::min(1.0, FOptions.Width / total);

    double left = 0, bottom = top;
    for (const CTableCell& cell : row) {
        const QRectF box(left, top, cell.Width * shrink, 0);
        QRectF column = box.adjusted(CellPadding, CellPadding / 2, -CellPadding, 0);
        for (const CParagraph& paragraph : cell.Paragraphs)
            column.moveTop(AddParagraph(paragraph, column));
        bottom = std::max(bottom, column.top() + CellPadding / 2);
        FCells.push_back({box, cell.Borders, cell.Background});
        left = box.right();
    }
    // The row's height is known only after its last cell, so the boxes pushed above get their
    // common bottom here.
    for (CCellBox& cell : std::span(FCells).last(row.size()))
        cell.Bounds.setBottom(bottom);
    return bottom;
}

std::vector<CTextFlow::CLine>::const_iterator CTextFlow::FirstLineFrom(double top) const
{
    // Needs the lines sorted by top. The slack lets a height of 100.004 still find the line that
    // starts at 100.
    return std::ranges::lower_bound(FLines, top - Tolerance, {}, [](const CLine& line) { return line.Bounds.top(); });
}

double CTextFlow::FindCut(double from, double room, bool force) const
{
    const auto first = FirstLineFrom(from);
    auto cut = std::find_if(first, FLines.end(),
                            [&](const CLine& line) { return line.Bounds.bottom() > from + room + Tolerance; });
    // The first line that does not fit shares its top with the first of the range, so nothing can
    // be taken. When forced, the cut moves to the next different top, 0.02 or more further down,
    // which takes all lines side by side at this height, even if they are too tall.
    if (cut != FLines.end() && FirstLineFrom(cut->Bounds.top()) <= first) {
        if (!force)
            return from;
        cut = FirstLineFrom(cut->Bounds.top() + 3 * Tolerance);
    }
    return cut == FLines.end() ? FHeight : cut->Bounds.top();
}

void CTextFlow::DrawCells(QPainter& painter, double from, double to) const
{
    painter.setPen(QPen(Qt::black, 0.7));
    for (const CCellBox& cell : FCells) {
        // The part of the cell inside the range, counted from its start: a cell from 90 to 150 in
        // the range 100 to 200 is drawn from 0 to 50. A cell outside gets a negative height and is
        // skipped below.
        QRectF box = cell.Bounds;
        box.setTop(std::max(box.top(), from) - from);
        box.setBottom(std::min(cell.Bounds.bottom(), to) - from);
        // What is left of a row's padding at a cut is no row.
        if (box.height() <= CellPadding)
            continue;
        if (cell.Background != clNone)
            painter.fillRect(box, ToQColor(cell.Background));
        DrawSides(painter, box, cell.Borders);
    }
}

/// A passage with page numbers, drawn line by line.
struct CFilledPassage {
    std::vector<CTextRun> Runs;
    /// Where each line starts in the runs' text, and how long it is.
    std::vector<std::pair<int, int>> Lines;
};

// Keyed by the passage's index in FPassages, so it fits only the flow that made it.
class CTextFlow::CFilledPassages : public std::map<size_t, CFilledPassage> {};

std::shared_ptr<const CTextFlow::CFilledPassages> CTextFlow::FillPageNumbers(int page, int total, double from,
                                                                             double to) const
{
    auto filled = std::make_shared<CFilledPassages>();
    for (auto line = FirstLineFrom(from), end = to > 0 ? FirstLineFrom(to) : FLines.end(); line < end; ++line) {
        if (!line->Picture.isNull() || filled->contains(line->Passage))
            continue;
        CFilledPassage numbered{FPassages[line->Passage].Runs, {}};
        bool hasNumbers = false;
        for (CTextRun& run : numbered.Runs)
            hasNumbers |= ::FillPageNumbers(run.Text, page, total);
        if (hasNumbers)
            filled->emplace(line->Passage, std::move(numbered));
    }
    if (filled->empty())
        return nullptr;

    // A passage's lines follow each other in its text, and each now ends where its own characters, filled, end.
    std::map<size_t, std::pair<QString, int>> measured;
    for (const auto& passage : *filled) {
        for (const CTextRun& run : FPassages[passage.first].Runs)
            measured[passage.first].first += run.Text;
    }
    for (const CLine& line : FLines) {
        const auto numbered = line.Picture.isNull() ? filled->find(line.Passage) : filled->end();
        if (numbered == filled->end())
            continue;
        auto& [text, start] = measured[line.Passage];
        QString characters = text.mid(line.Start, line.Length);
        ::FillPageNumbers(characters, page, total);
        std::vector<std::pair<int, int>>& lines = numbered->second.Lines;
        lines.resize(std::max<size_t>(lines.size(), line.Index + 1));
        lines[line.Index] = {start, int(characters.size())};
        start += int(characters.size());
    }
    return filled;
}

namespace {

/// Draws the line of a passage with page numbers as it was measured.
void DrawMeasuredLine(QPainter& painter, const CFilledPassage& filled, const CParagraphFormat& paragraphFormat,
                      double width, int index, QPointF corner)
{
    const auto [lineStart, lineLength] = filled.Lines[index];
    std::vector<CTextRun> runs;
    int at = 0;
    for (const CTextRun& run : filled.Runs) {
        // The part of the run that lies in the line. For a line of 5 characters from 8, a first
        // run of 10 gives its characters 8 to 10 and the next run its first 3.
        const int begin = std::max(lineStart - at, 0),
                  end = std::min(lineStart + lineLength - at, int(run.Text.size()));
        if (begin < end)
            runs.push_back({run.Text.mid(begin, end - begin), run.Style});
        at += int(run.Text.size());
    }
    if (runs.empty())
        return;

    // A line laid out alone is its paragraph's last, which is not justified: its blanks are widened instead.
    CParagraphFormat format = paragraphFormat;
    const bool justified = format.Align == Qt::AlignJustify;
    if (justified)
        format.Align = Qt::AlignLeft;
    // Laid out without wrapping, so numbers wider than their placeholders do not push words off
    // the line.
    const auto layOut = [&](double wordSpacing) {
        auto layout = CreateLayout(runs, format, false, wordSpacing);
        layout->beginLayout();
        QTextLine only = layout->createLine();
        only.setLeadingIncluded(true);
        only.setLineWidth(width * Magnification);
        layout->endLayout();
        return layout;
    };
    auto layout = layOut(0);
    const QString text = layout->text();
    // By now the position is the length of the whole passage, so this leaves out its last line,
    // and also lines that end in a forced break, which are not justified either.
    if (justified && lineStart + lineLength < at && !text.endsWith(QChar::LineSeparator)) {
        // The blanks at the line's end stay as they are.
        qsizetype shown = text.size();
        while (shown > 0 && text[shown - 1].isSpace())
            --shown;
        const auto blanks = std::count(text.begin(), text.begin() + shown, u' ');
        // Counted in layout pixels: 120 left over 6 blanks widens each by 20. A line that its
        // numbers made too wide has nothing to spare and stays as it is.
        const double spare = width * Magnification - layout->lineAt(0).naturalTextWidth();
        if (blanks > 0 && spare > 0)
            layout = layOut(spare / double(blanks));
    }
    layout->lineAt(0).draw(&painter, corner);
}

} // namespace

void CTextFlow::Draw(QPainter& painter, double from, double to, const CFilledPassages* filled) const
{
    painter.save();
    DrawCells(painter, from, to);
    painter.setPen(Qt::black);
    painter.scale(1 / Magnification, 1 / Magnification);
    // Lasts for this call, so a passage without kept glyphs is shaped once, however many of its
    // lines are drawn.
    std::map<size_t, std::unique_ptr<QTextLayout>> shaped;
    for (auto line = FirstLineFrom(from), end = FirstLineFrom(to); line < end; ++line) {
        // A line with its top at 130, in a range from 100, goes to 30, which is 360 before the
        // painter's scale. The cells above are drawn unscaled.
        const QPointF corner = (line->Bounds.topLeft() - QPointF(0, from)) * Magnification;
        if (!line->Picture.isNull()) {
            painter.drawImage(QRectF(corner, line->Bounds.size() * Magnification), line->Picture);
            continue;
        }
        const CPassage& passage = FPassages[line->Passage];
        if (const auto numbered = filled ? filled->find(line->Passage) : CFilledPassages::const_iterator();
            filled && numbered != filled->end()) {
            const double width = line->Index == 0 ? passage.FirstLineWidth : passage.LineWidth;
            DrawMeasuredLine(painter, numbered->second, passage.Format, std::clamp(width, 1.0, WidestColumn),
                             line->Index, corner);
            continue;
        }
        if (passage.Glyphs) {
            passage.Glyphs->Draw(painter, line->Index, corner);
            continue;
        }
        auto& layout = shaped[line->Passage];
        if (!layout)
            layout = Shape(passage);
        layout->lineAt(line->Index).draw(&painter, corner);
    }
    painter.restore();
}
