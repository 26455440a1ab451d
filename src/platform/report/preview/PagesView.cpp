/*
 * Lays prepared pages out in one scrolled column and paints those in sight from a cache of
 * rendered images. Zoom changes and resizes go through `Arrange`, which recomputes the places,
 * empties the cache if they changed, sets the scroll bars and restores the position. Scrolling
 * only works out the current page and repaints. Both ways end in `OnChange`, by which an owner can
 * keep its controls in step.
 */
#include "platform/report/preview/PagesView.h"

#include "platform/graphics/Canvas.h"
#include "platform/ui/Guard.h"

#include <QScrollBar>

namespace {

constexpr int Margin = 12;
// 192 MiB, held against the sum of the image sizes that `ImageOf` passes as costs.
constexpr qsizetype CacheBytes = 192 << 20;
constexpr double LongestImageSide = 6000;

} // namespace

TfrxPagesView::TfrxPagesView(const TfrxPreviewPages& pages, QWidget* parent)
    : QAbstractScrollArea(parent), FPages(pages), FImages(CacheBytes)
{
    setObjectName("Preview");
    setFrameShape(NoFrame);
    // A bar that came and went would change the width that the pages are fitted to, and back again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    Arrange();
}

void TfrxPagesView::SetPageIndex(int index)
{
    // Callers may pass an index beyond either end, as the preview's buttons for the first and last
    // page do.
    index = std::clamp(index, 0, int(FPages.size()) - 1);
    verticalScrollBar()->setValue(FPlaces[index].top() - Margin);
    // Moving the bar runs `scrollContentsBy`, which picks a page by position. Near the end several
    // pages can share the last position, so the wanted page is stored afterwards.
    FPageIndex = index;
    Changed();
}

void TfrxPagesView::SetZoom(double zoom)
{
    FZoom = std::clamp(zoom, ZoomSteps[0], std::end(ZoomSteps)[-1]);
    SetZoomMode(zmFixed);
}

void TfrxPagesView::SetZoomMode(TZoomMode mode)
{
    FZoomMode = mode;
    Arrange();
}

void TfrxPagesView::StepZoom(int direction)
{
    // Both searches also work from a zoom between the steps: from 0.9, in gives 1 and out gives
    // 0.75. From 1 they give 1.25 and 0.75. Beyond either end the index falls outside the list and
    // the zoom stays.
    const double* step =
        direction > 0 ? std::ranges::upper_bound(ZoomSteps, FZoom) : std::ranges::lower_bound(ZoomSteps, FZoom);
    const auto index = step - ZoomSteps - (direction < 0);
    if (index >= 0 && index < std::ssize(ZoomSteps))
        SetZoom(ZoomSteps[index]);
}

double TfrxPagesView::FittingZoom() const
{
    // One zoom serves all pages, so the greatest width and the greatest height count, even if they
    // come from different pages. A viewport 824 wide leaves 800 between the margins, and a page
    // 1000 wide then gets 0.8.
    QSizeF largest(1, 1);
    for (const CPreparedPage& page : FPages)
        largest = largest.expandedTo(page.Size);
    const double byWidth = (viewport()->width() - 2 * Margin) / largest.width();
    const double byHeight = (viewport()->height() - 2 * Margin) / largest.height();
    return std::clamp(FZoomMode == zmPageWidth ? byWidth : std::min(byWidth, byHeight), 0.05, 4.0);
}

void TfrxPagesView::Arrange()
{
    const int page = FPageIndex;
    // The share of the current page that lies above the viewport, kept so that the same spot stays
    // in view: 250 of a height of 1000 is 0.25, which becomes 500 when the page grows to 2000.
    const double depth =
        FPlaces.empty() ? 0
                        : double(verticalScrollBar()->value() + Margin - FPlaces[page].top()) / FPlaces[page].height();
    if (FZoomMode != zmFixed)
        FZoom = FittingZoom();

    std::vector<QRect> places;
    QSize extent(0, Margin);
    for (const CPreparedPage& prepared : FPages) {
        const QRect& place =
            places.emplace_back(QPoint(Margin, extent.height()), (prepared.Size * FZoom).toSize().expandedTo({1, 1}));
        extent = {std::max(extent.width(), place.width() + 2 * Margin), extent.height() + place.height() + Margin};
    }
    // The images were drawn for the old places. The new places must be stored before the bars are
    // touched, since a moving bar looks pages up in them.
    if (std::exchange(FPlaces, places) != places)
        FImages.clear();

    const QSize overflow = extent - viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(overflow.width(), 0));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(overflow.height(), 0));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setValue(FPlaces[page].top() - Margin + qRound(depth * FPlaces[page].height()));
    // Changing the bars may have run `scrollContentsBy`, which chooses a page itself, so the saved
    // one is put back.
    FPageIndex = page;
    viewport()->update();
    Changed();
}

int TfrxPagesView::PageAt(int y) const
{
    // Finds the last page whose top is at or above `y`. The gap below a page thus belongs to it,
    // and a `y` above the first page gives 0.
    const auto below = std::ranges::upper_bound(FPlaces, y, {}, &QRect::top);
    return std::max(int(below - FPlaces.begin()) - 1, 0);
}

QRect TfrxPagesView::PlaceOf(int index) const
{
    QRect place = FPlaces[index].translated(0, -verticalScrollBar()->value());
    // Centres the page in the whole scrolled width. In a viewport of 800 a page 600 wide starts at
    // 100; one 1000 wide makes the bar's maximum 224 and starts at 12, the margin, before
    // scrolling.
    place.moveLeft((viewport()->width() + horizontalScrollBar()->maximum() - place.width()) / 2 -
                   horizontalScrollBar()->value());
    return place;
}

QImage TfrxPagesView::ImageOf(int index)
{
    if (const QImage* kept = FImages.object(index))
        return *kept;
    const QSizeF shown = FPlaces[index].size();
    // Image pixels to one pixel of the view, lowered for large pages to bound the memory: a page
    // shown 8000 high gets 6000 / 8000 = 0.75.
    const double density = std::min(devicePixelRatioF(), LongestImageSide / std::max(shown.width(), shown.height()));
    QImage image((shown * density).toSize().expandedTo({1, 1}), QImage::Format_RGB32);
    image.fill(Qt::white);
    try {
        QPainter painter(&image);
        TCanvas canvas(painter);
        FPages[index].Draw(canvas, FZoom * density, FZoom * density);
    } catch (...) {
        // A message cannot be shown while painting; and once is enough.
        if (FFaultyPages.insert(index).second)
            PostGuarded(this, [error = std::current_exception()] { std::rethrow_exception(error); });
    }
    // The cache owns its copy and deletes it at once if it costs more than the whole limit, so the
    // local image is returned instead.
    FImages.insert(index, new QImage(image), image.sizeInBytes());
    return image;
}

void TfrxPagesView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(0x8A8F96));
    const int top = verticalScrollBar()->value();
    for (int index = PageAt(top); index <= PageAt(top + viewport()->height()); ++index) {
        const QRect place = PlaceOf(index);
        painter.fillRect(place.translated(3, 3), QColor(0x62666C));
        painter.drawImage(place, ImageOf(index));
    }
}

void TfrxPagesView::resizeEvent(QResizeEvent*)
{
    Arrange();
}

void TfrxPagesView::scrollContentsBy(int, int)
{
    const QScrollBar& bar = *verticalScrollBar();
    // At the very end the last page is current, even if it is too short to reach the line a third
    // of the way down that decides otherwise.
    const bool atEnd = bar.value() > 0 && bar.value() == bar.maximum();
    FPageIndex = atEnd ? int(FPages.size()) - 1 : PageAt(bar.value() + viewport()->height() / 3);
    viewport()->update();
    Changed();
}

void TfrxPagesView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() != Qt::ControlModifier)
        QAbstractScrollArea::wheelEvent(event);
    else if (const int turn = event->angleDelta().y(); turn != 0)
        StepZoom(turn > 0 ? 1 : -1);
}

void TfrxPagesView::keyPressEvent(QKeyEvent* event)
{
    // Home goes to the top of the first page, but End to the bottom of the last, which
    // `SetPageIndex` would not reach on a tall page.
    if (event->key() == Qt::Key_Home)
        SetPageIndex(0);
    else if (event->key() == Qt::Key_End)
        verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TfrxPagesView::Changed()
{
    if (OnChange)
        RunGuarded(OnChange);
}
