/*
 * Works out where the objects of one band lie. Alignment comes first, then stretching, which
 * relies on the aligned widths, and then splitting if the band does not fit. Up to that point
 * positions count from the band's corner; MoveBand finally shifts them onto the sheet. Apart from
 * CopyBand, the functions change the views themselves, so a band must not share them with the
 * template.
 */
#include "platform/report/engine/BandLayout.h"

namespace {

// Keeps rounding in the coordinates from making touching objects overlap or a fitting band too
// tall.
constexpr double Tolerance = 0.01;

double BottomOf(const TfrxView& view)
{
    return view.Top + view.Height;
}

/// What the objects that keep to the left and to the right, and stand beside this one, leave of the band's width.
std::pair<double, double> FreeSpanBeside(const TfrxView& view, const std::vector<const TfrxView*>& aligned,
                                         double width)
{
    double left = 0, right = width;
    for (const TfrxView* other : aligned) {
        // Skips an object that ends where this one begins, or the reverse. In a width of 700, a
        // left object ending at 100 and a right one starting at 650 leave 100 to 650.
        if (other->Top >= BottomOf(view) - Tolerance || view.Top >= BottomOf(*other) - Tolerance)
            continue;
        if (other->Align == baLeft)
            left = std::max(left, other->Left + other->Width);
        else
            right = std::min(right, other->Left);
    }
    return {left, right};
}

/// The part of a split band that goes to the next page.
class CRemainder {
public:
    void AddWhole(std::shared_ptr<TfrxView> view)
    {
        FShift = std::min(FShift, view->Top);
        FObjects.push_back(std::move(view));
    }

    /// An object whose contents have all been printed goes on only to frame a neighbour that does.
    void AddTail(std::shared_ptr<TfrxView> view)
    {
        const double needed = view->CalcHeight();
        // The tail needs only its remaining height, counted up from its bottom. With the bottom at
        // 100 and 30 needed, the rest may move up by at most 70. The smallest such limit over all
        // objects counts, so that none loses room.
        if (needed > 0)
            FShift = std::min(FShift, BottomOf(*view) - needed);
        (needed > 0 ? FTails : FEmptyTails).push_back(std::move(view));
    }

    void MoveUpInto(CPreparedBand& band)
    {
        if (!FTails.empty())
            FTails.insert(FTails.end(), FEmptyTails.begin(), FEmptyTails.end());
        band.Objects.clear();
        for (const auto* views : {&FTails, &FObjects}) {
            for (const auto& view : *views) {
                const double bottom = BottomOf(*view) - FShift;
                view->Top = std::max(view->Top - FShift, 0.0);
                view->Height = std::max(bottom - view->Top, 0.0);
                band.Objects.push_back(view);
            }
        }
        // With no objects left, FShift may still hold its huge starting value and must not be
        // subtracted.
        band.Height = band.Objects.empty() ? 0 : band.Height - FShift;
    }

private:
    CPreparedBand::TViews FObjects, FTails, FEmptyTails;
    double FShift = std::numeric_limits<double>::max();
};

} // namespace

void AlignObjects(CPreparedBand& band, double width)
{
    // Objects at the sides are settled in list order, each next to those before it. The others
    // wait for the second pass, since baWidth needs all sides in place.
    std::vector<const TfrxView*> atSides;
    for (const auto& view : band.Objects) {
        if (view->Align != baLeft && view->Align != baRight)
            continue;
        const auto [left, right] = FreeSpanBeside(*view, atSides, width);
        view->Left = view->Align == baLeft ? left : right - view->Width;
        atSides.push_back(view.get());
    }
    for (const auto& view : band.Objects) {
        if (view->Align == baWidth) {
            const auto [left, right] = FreeSpanBeside(*view, atSides, width);
            view->SetBounds({left, view->Top, right - left, view->Height});
        } else if (view->Align == baClient) {
            view->SetBounds({0, 0, width, band.Height});
        } else if (view->Align == baCenter) {
            view->Left = (width - view->Width) / 2;
        } else if (view->Align == baBottom) {
            view->Top = band.Height - view->Height;
        }
    }
}

void StretchObjects(CPreparedBand& band)
{
    struct CPlaced {
        TfrxView* View;
        double FormerBottom;
    };
    CPreparedBand::TViews fromTop = band.Objects;
    std::ranges::stable_sort(fromTop, {}, &TfrxView::Top);

    std::vector<CPlaced> placed;
    double growth = 0;
    for (const auto& view : fromTop) {
        double shift = 0;
        // Compares positions from before the stretching. If an object from 0 to 20 grows to 50,
        // one that started at 20 moves down by 30; objects that stood side by side do not push
        // each other.
        for (const CPlaced& above : placed)
            if (above.FormerBottom <= view->Top + Tolerance)
                shift = std::max(shift, BottomOf(*above.View) - above.FormerBottom);
        // The former bottom must be taken before Top changes.
        placed.push_back({view.get(), BottomOf(*view)});
        view->Top += shift;
        if (view->StretchMode != smDontStretch)
            view->Height = std::max(view->Height, view->CalcHeight());
        // Measuring from the former bottom keeps the gap below an object. An object that reached
        // past the band is measured from the band's edge, so the band grows to hold it.
        growth = std::max(growth, BottomOf(*view) - std::min(placed.back().FormerBottom, band.Height));
    }

    // Needs the final growth, so it cannot join the loop above; band.Height is still the old one
    // here.
    for (const auto& [view, formerBottom] : placed)
        if (view->StretchMode == smMaxHeight)
            view->Height = std::max(view->Height, band.Height + growth - view->Top);
    band.Height += growth;
}

CPreparedBand SplitBand(CPreparedBand& band, double room, bool force)
{
    CPreparedBand head{.Role = band.Role, .Height = room, .IsContinuation = band.IsContinuation};
    CRemainder remainder;
    for (const auto& view : band.Objects) {
        const bool mustStay = force && view->Top <= Tolerance;
        if (BottomOf(*view) <= room + Tolerance) {
            // Views go over to the head without being copied; MoveUpInto then rebuilds the band's
            // list from the remainder alone.
            head.Objects.push_back(view);
        } else if (auto piece = view->Top < room ? view->SplitOff(room - view->Top, mustStay) : nullptr) {
            piece->Height = room - piece->Top;
            head.Objects.push_back(std::move(piece));
            remainder.AddTail(view);
        } else if (mustStay) {
            head.Objects.push_back(view);
        } else {
            remainder.AddWhole(view);
        }
    }
    remainder.MoveUpInto(band);
    return head;
}

CPreparedBand CopyBand(const CPreparedBand& band)
{
    CPreparedBand copy = band;
    // Copying the band copies only the pointers, so each view is replaced by its clone.
    for (auto& view : copy.Objects)
        view = CloneOf(*view);
    return copy;
}

void MoveBand(CPreparedBand& band, QPointF offset)
{
    band.Top += offset.y();
    for (const auto& view : band.Objects)
        view->SetBounds(view->GetBounds().translated(offset));
}
