#pragma once

#include "platform/richtext/RichText.h"

#include <QTextLayout>
#include <memory>
#include <span>

class CKeptGlyphs;
class QPainter;

/// Formatted text broken into lines for one width. It is measured by the fonts' design, apart from any device, so
/// that screen, paper and PDF show the same lines. A part of it is named by its range of heights: a line belongs to
/// the range in which its top lies.
class CTextFlow {
public:
    struct COptions {
        double Width = 0;
        bool WordWrap = true;
        double LineSpacing = 0;

        bool operator==(const COptions&) const = default;
    };

    CTextFlow(const TRichText& text, const COptions& options);
    ~CTextFlow();
    CTextFlow(const CTextFlow&) = delete;
    CTextFlow& operator=(const CTextFlow&) = delete;

    /// How many characters of all flows together keep the glyphs that measured them, so that they are drawn without
    /// being shaped again; returns the limit before. Beyond it, a passage is shaped again for every drawing. There is
    /// none unless one is set: kept glyphs take a few bytes a character.
    static size_t SetKeptCharacterLimit(size_t characters);

    const COptions& GetOptions() const { return FOptions; }
    double GetHeight() const { return FHeight; }
    double GetWidestLine() const { return FWidestLine; }

    /// Where the lines that start at `from` and fit into `room` end: `from` when there is none, `GetHeight()` when all
    /// do. With `force` at least one is taken.
    double FindCut(double from, double room, bool force) const;
    /// The passages of a range whose placeholders get page numbers.
    class CFilledPassages;
    /// None when the range has no placeholder; a range that ends at 0 goes to the end. Each line keeps the place and
    /// the characters that it was measured with, numbers filled in, so that a text cut between pages by those
    /// measures shows each of its lines once, whatever the numbers' widths.
    std::shared_ptr<const CFilledPassages> FillPageNumbers(int page, int total, double from, double to) const;

    /// Draws the range with `from` at the painter's origin, with the page numbers of `filled` if given.
    void Draw(QPainter& painter, double from, double to, const CFilledPassages* filled = nullptr) const;

private:
    /// A paragraph, or its part between pictures. It is drawn from the glyphs that measured it where they can be
    /// kept, within the limit of kept characters; otherwise it is shaped again for drawing.
    struct CPassage {
        std::vector<CTextRun> Runs;
        CParagraphFormat Format;
        double FirstLineWidth, LineWidth;
        std::shared_ptr<const CKeptGlyphs> Glyphs = {};
    };
    /// A line of a passage, with the range of the passage's text that it shows, or a picture.
    struct CLine {
        QRectF Bounds;
        size_t Passage = 0;
        int Index = 0;
        int Start = 0, Length = 0;
        QImage Picture = {};
    };
    struct CCellBox {
        QRectF Bounds;
        Qt::Edges Borders;
        TColor Background;
    };

    /// These lay their subject out in a column from its top, and return its bottom.
    double AddParagraph(const CParagraph& paragraph, QRectF column);
    double AddLines(std::span<const CTextRun> runs, const CParagraphFormat& format, const QRectF& column);
    double AddPicture(const CTextRun& run, Qt::AlignmentFlag align, const QRectF& column);
    double AddRow(const TTableRow& row, double top);

    std::unique_ptr<QTextLayout> Shape(const CPassage& passage) const;
    std::vector<CLine>::const_iterator FirstLineFrom(double top) const;
    void DrawCells(QPainter& painter, double from, double to) const;

    COptions FOptions;
    std::vector<CPassage> FPassages;
    /// By their tops.
    std::vector<CLine> FLines;
    std::vector<CCellBox> FCells;
    double FHeight = 0, FWidestLine = 0;
    size_t FKeptCharacters = 0;
};
