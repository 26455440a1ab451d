/*
 * Turns freely placed objects into paragraphs and table rows. ToFlowingText groups them into
 * horizontal strips, and AddStrip groups each strip into columns, which become a plain stack of
 * paragraphs or the cells of one row. The running `top` tells how far down the text has come, so
 * strips must be handled from top to bottom. Texts keep their words, horizontal lines become ruled
 * paragraphs, and other objects become pictures if a scale is given.
 */
#include "platform/report/output/FlowingText.h"

#include "platform/graphics/Canvas.h"
#include "platform/report/objects/TextView.h"

namespace {

/// Objects may overlap by this much and still count as neighbours; a smaller gap is none.
constexpr double Slack = 1;
// In pixels; it bounds the memory that one picture can take.
constexpr int LargestPictureSide = 8000;

/// Objects that reach into each other along one direction.
struct CGroup {
    // The views come sorted by their start, so the first one sets Begin for good, while End may
    // still grow.
    double Begin, End;
    std::vector<TfrxView*> Views;
};

// A view opens a new group when it starts beyond the group's End less Slack. With views at 0 to
// 10, 9 to 20 and 19.5 to 30, the second joins the first, as 9 is not above 9; the third stands
// alone, as 19.5 is above 19.
std::vector<CGroup> GroupAlong(std::vector<TfrxView*> views, double TfrxView::*start, double TfrxView::*size)
{
    std::ranges::stable_sort(views, {}, [&](const TfrxView* view) { return view->*start; });
    std::vector<CGroup> groups;
    for (TfrxView* view : views) {
        if (groups.empty() || view->*start > groups.back().End - Slack)
            groups.push_back({view->*start, view->*start, {}});
        // The maximum keeps a short view that lies within a longer one from pulling the end back.
        groups.back().End = std::max(groups.back().End, view->*start + view->*size);
        groups.back().Views.push_back(view);
    }
    return groups;
}

CParagraph Spacer(double height)
{
    // The tiny font keeps the empty line from needing more than the height asked for.
    return {.Format = {.LineHeight = height}, .Runs = {{.Style = {.Size = 1}}}};
}

/// Its frame or its fill needs a table cell.
bool IsBoxedText(const TfrxView& view)
{
    return dynamic_cast<const TfrxTextView*>(&view) && (!view.Frame.Typ.Empty() || view.Color != clNone);
}

CParagraph PictureOf(TfrxView& view, double scale)
{
    // With a margin for the outer half of a frame.
    const QRectF bounds = view.GetBounds().normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    // Lowers the scale for large objects: bounds 4000 units wide allow at most 8000 / 4000 = 2
    // pixels to a unit.
    scale = std::min(scale, LargestPictureSide / std::max(bounds.width(), bounds.height()));
    // At least one pixel each way, because an empty image cannot be painted on.
    QImage image((bounds.size() * scale).toSize().expandedTo({1, 1}), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    view.IsPrinting = false;
    view.Draw(canvas, scale, scale, -bounds.left() * scale, -bounds.top() * scale);
    painter.end();
    // The size is the object's own, without the margin, so the picture takes no more room than the
    // object did.
    return {.Runs = {{.Picture = image, .PictureSize = view.GetBounds().size()}}};
}

class CFlowBuilder {
public:
    explicit CFlowBuilder(const CFlowOptions& options) : FOptions(options) {}

    void AddStrip(const CGroup& strip, const QRectF& area, double& top, TRichText& text) const
    {
        // Objects that all share one column need no table, except a lone text with a frame or a
        // fill.
        const std::vector<CGroup> columns = GroupAlong(strip.Views, &TfrxView::Left, &TfrxView::Width);
        if (columns.size() == 1 && !(strip.Views.size() == 1 && IsBoxedText(*strip.Views.front())))
            return AddStack(strip.Views, area.left(), area.right(), top, text);

        // Only for a table row; AddStack above adds its own gaps.
        AddGap(strip.Begin - top, text);
        TTableRow row;
        double left = area.left();
        for (const CGroup& column : columns) {
            // An empty cell fills the distance to the next column: with `left` at 0 and a column
            // at 50 it is 50 wide, and `left` moves to 50.
            if (column.Begin > left + Slack)
                row.push_back({.Width = column.Begin - std::exchange(left, column.Begin)});
            // Even an object without width, such as a vertical line, gets a cell of some width.
            const double right = std::max(column.End, left + Slack);
            row.push_back(CellOf(column, left, right, strip));
            left = right;
        }
        text.push_back(std::move(row));
        top = strip.End;
    }

private:
    void AddGap(double height, TRichText& text) const
    {
        // Negative heights, where objects overlap, add nothing either.
        if (FOptions.KeepGaps && height > Slack)
            text.push_back(Spacer(height));
    }

    CTableCell CellOf(const CGroup& column, double left, double right, const CGroup& strip) const
    {
        CTableCell cell{.Width = right - left};
        // Each cell starts at the strip's top, so an object placed lower in its column is pushed
        // down within the cell.
        double top = strip.Begin;
        TRichText content;
        AddStack(column.Views, left, right, top, content);
        for (const CParagraph* paragraph : ParagraphsOf(content))
            cell.Paragraphs.push_back(*paragraph);

        // Only a text alone in its column passes its look on; around several objects the borders
        // would enclose them all.
        if (const auto* only = dynamic_cast<const TfrxTextView*>(column.Views.front());
            only && column.Views.size() == 1) {
            // Indexed by VAlign, so the order must follow TfrxVAlign.
            static constexpr Qt::AlignmentFlag Alignments[] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter};
            cell.Borders = only->Frame.GetEdges();
            cell.Background = only->Color;
            cell.VAlign = Alignments[only->VAlign];
            if (FOptions.KeepGaps && only->StretchMode == smDontStretch)
                cell.MinHeight = only->Height;
        }
        return cell;
    }

    /// One object after another, indented to its place between `left` and `right`.
    void AddStack(std::vector<TfrxView*> views, double left, double right, double& top, TRichText& text) const
    {
        // The views of a column come sorted by Left and have to be put in reading order.
        std::ranges::stable_sort(views, {}, &TfrxView::Top);
        for (TfrxView* view : views) {
            AddGap(view->Top - top, text);
            for (TTextBlock& block : ContentOf(*view)) {
                if (auto* paragraph = std::get_if<CParagraph>(&block)) {
                    // Added to the indents the text brings along. Between 0 and 200, an object at
                    // 30 that is 100 wide gets 30 on the left and 70 on the right.
                    paragraph->Format.LeftIndent += std::max(view->Left - left, 0.0);
                    paragraph->Format.RightIndent += std::max(right - view->Left - view->Width, 0.0);
                }
                text.push_back(std::move(block));
            }
            // A text's own spare height becomes part of the gap below it.
            auto* words = dynamic_cast<TfrxTextView*>(view);
            const bool endsEarly = words && words->VAlign == vaTop;
            // A text 20 high in an object from 10 to 60 moves `top` to 30 only. The maximum keeps
            // a view that ends higher than an earlier one from moving it back.
            top = std::max(top, view->Top + (endsEarly ? std::min(words->CalcHeight(), view->Height) : view->Height));
        }
    }

    TRichText ContentOf(TfrxView& view) const
    {
        if (const auto* words = dynamic_cast<const TfrxTextView*>(&view))
            return PaddedText(*words);
        if (dynamic_cast<const TfrxLineView*>(&view) && view.Height == 0) {
            CParagraph rule = Spacer(Slack);
            rule.Format.RuleBelow = true;
            return {rule};
        }
        // Objects without an area, such as vertical lines, are left out even when pictures are
        // wanted.
        if (FOptions.PictureScale > 0 && view.Width > 0 && view.Height > 0)
            return {PictureOf(view, FOptions.PictureScale)};
        return {};
    }

    static TRichText PaddedText(const TfrxTextView& view)
    {
        TRichText text = view.BuildText();
        const std::vector<CParagraph*> paragraphs = ParagraphsOf(text);
        for (CParagraph* paragraph : paragraphs) {
            paragraph->Format.LeftIndent += view.GapX;
            // An object that is just as wide as its text has no room to spare for another program's measuring.
            paragraph->Format.RightIndent += view.WordWrap ? view.GapX : 0;
        }
        // The vertical gaps belong to the text as a whole, so only its first and last paragraphs
        // get them; a single paragraph gets both.
        if (!paragraphs.empty()) {
            paragraphs.front()->Format.SpaceBefore += view.GapY;
            paragraphs.back()->Format.SpaceAfter += view.GapY;
        }
        return text;
    }

    const CFlowOptions FOptions;
};

} // namespace

TRichText ToFlowingText(const CPreparedBand::TViews& objects, const QRectF& textArea, double& top,
                        const CFlowOptions& options)
{
    // Borrowed pointers: `objects` keeps ownership and must outlive the grouping.
    std::vector<TfrxView*> views;
    for (const auto& view : objects)
        views.push_back(view.get());
    TRichText text;
    for (const CGroup& strip : GroupAlong(views, &TfrxView::Top, &TfrxView::Height))
        CFlowBuilder(options).AddStrip(strip, textArea, top, text);
    return text;
}
