#pragma once

#include "platform/ui/ControlEvents.h"

#include <QTabBar>

class TImageList;

/// A row of tabs without pages, which can draw its tabs itself. Tab indices count hidden tabs too, as Qt's do.
class TTabControlExt : public QTabBar, public CControlEvents {
    Q_OBJECT

public:
    explicit TTabControlExt(QWidget* parent = nullptr, const QString& name = {});

    const TImageList* GetImages() const { return FImages; }
    void SetImages(const TImageList* images);
    /// The tab's own index (in a page control, its page's image index), as changed by `OnGetImageIndex`.
    int GetImageIndex(int tabIndex) const;
    /// Shows the images anew, after something that `GetImageIndex` depends on has changed.
    void UpdateTabImages();
    /// The tabs' content is drawn by `OnDrawTab`, or else by `DefaultDrawTab`.
    bool GetOwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool ownerDraw);

    /// The next (1) or previous (-1) tab that the user can turn to; the current one when there is none.
    int NeighbourTab(int step, bool goRound) const;

    /// The user has turned to another tab; a change from code fires nothing.
    TNotifyEvent OnChange;
    std::function<void(int tabIndex, int& imageIndex)> OnGetImageIndex;
    std::function<void(QPainter& painter, int tabIndex, const QRect& area, bool active)> OnDrawTab;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void tabInserted(int index) override;

private:
    void DrawTab(QPainter& painter, int tabIndex);

    const TImageList* FImages = nullptr;
    bool FOwnerDraw = false;
};

/// Draws a tab's image and caption; on a tab at the left or right the caption is turned. Without `images` or
/// `imageIndex` the control's own are taken.
void DefaultDrawTab(QPainter& painter, const TTabControlExt& control, int tabIndex, const QRect& area, bool active,
                    const TImageList* images = nullptr, int imageIndex = -1);
