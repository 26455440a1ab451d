#pragma once

#include "platform/report/model/PreparedPage.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <set>

/// Prepared pages one below another, to scroll and zoom. A page is drawn when it comes into sight, and kept.
class TfrxPagesView : public QAbstractScrollArea {
public:
    enum TZoomMode { zmFixed, zmPageWidth, zmWholePage };
    static constexpr double ZoomSteps[] = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 2, 3, 4};

    /// The pages must outlive the view, and there must be at least one.
    TfrxPagesView(const TfrxPreviewPages& pages, QWidget* parent);

    /// From 0. Setting it scrolls to the top of that page, or of the nearest one.
    int GetPageIndex() const { return FPageIndex; }
    void SetPageIndex(int index);

    double GetZoom() const { return FZoom; }
    TZoomMode GetZoomMode() const { return FZoomMode; }
    void SetZoom(double zoom);
    void SetZoomMode(TZoomMode mode);
    /// One step in for 1, out for -1.
    void StepZoom(int direction);

    /// The page or the zoom has changed.
    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Arrange();
    double FittingZoom() const;
    int PageAt(int y) const;
    QRect PlaceOf(int index) const;
    QImage ImageOf(int index);
    void Changed();

    const TfrxPreviewPages& FPages;
    double FZoom = 1;
    TZoomMode FZoomMode = zmFixed;
    int FPageIndex = 0;
    /// Where the pages lie in the scrolled area, without their centring.
    std::vector<QRect> FPlaces;
    QCache<int, QImage> FImages;
    std::set<int> FFaultyPages;
};
