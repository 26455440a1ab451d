#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/FontStyles.h"

#include <QImage>
#include <variant>
#include <vector>

/// Formatted text as plain values. Lengths are in 1/96 inch, font sizes in points.

constexpr double TwipsPerUnit = 15;

struct CTextStyle {
    QString FontName = {}; ///< empty for the viewer's own
    double Size = 12;
    TFontStyles Styles = {};
    TColor Color = clNone;
    TColor Background = clNone;
    int Elevation = 0; ///< 1 is a superscript, -1 a subscript
    QString Link = {};

    bool operator==(const CTextStyle&) const = default;
};

/// A text in one style, or a picture. U+2028 breaks the line without ending the paragraph.
struct CTextRun {
    QString Text = {};
    CTextStyle Style = {};
    QImage Picture = {};
    QSizeF PictureSize = {};
};

struct CParagraphFormat {
    Qt::AlignmentFlag Align = Qt::AlignLeft;
    double LeftIndent = 0, RightIndent = 0;
    /// From the left indent. A list item hangs: it starts with its marker and a tab that leads to the left indent.
    double FirstIndent = 0;
    double SpaceBefore = 0, SpaceAfter = 0;
    /// For writing only: a line under the paragraph, and the exact height of its lines unless 0.
    bool RuleBelow = false;
    double LineHeight = 0;
};

struct CParagraph {
    CParagraphFormat Format = {};
    /// An empty paragraph has one run without text, which gives it its height.
    std::vector<CTextRun> Runs = {};

    /// Continues the last run when the style is the same.
    void Append(const QString& text, const CTextStyle& style);
    QString GetText() const;
};

struct CTableCell {
    double Width = 0;
    Qt::Edges Borders = {};
    TColor Background = clNone;
    std::vector<CParagraph> Paragraphs = {};
    /// For writing only.
    double MinHeight = 0;
    Qt::AlignmentFlag VAlign = Qt::AlignTop;
};

using TTableRow = std::vector<CTableCell>;
using TTextBlock = std::variant<CParagraph, TTableRow>;
using TRichText = std::vector<TTextBlock>;

/// In reading order, those in tables too.
std::vector<CParagraph*> ParagraphsOf(TRichText& text);
