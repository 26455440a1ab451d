/*
 * Runs a row of tabs on top of QTabBar: it picks each tab's image, paints owner-drawn tabs and
 * tells a change by the user from one by code. GetImageIndex supplies the index that
 * UpdateTabImages turns into a tab's icon. User input passes through event(), which compares the
 * current tab before and after QTabBar has handled it. Painting goes from paintEvent through
 * DrawTab to OnDrawTab or DefaultDrawTab.
 */
#include "Controls/pages/TabControlExt.h"

#include "Controls/pages/PageControlExt.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ImageList.h"

#include <QKeyEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {

/// Degrees, clockwise, by which the content of a tab is turned.
int TurnOf(QTabBar::Shape shape)
{
    if (shape == QTabBar::RoundedWest || shape == QTabBar::TriangularWest)
        return -90;
    return shape == QTabBar::RoundedEast || shape == QTabBar::TriangularEast ? 90 : 0;
}

} // namespace

void DefaultDrawTab(QPainter& painter, const TTabControlExt& control, int tabIndex, const QRect& area, bool active,
                    const TImageList* images, int imageIndex)
{
    if (!images)
        images = control.GetImages();
    if (imageIndex == -1)
        imageIndex = control.GetImageIndex(tabIndex);
    if (active && control.hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(&control);
        focus.rect = area;
        control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &control);
    }

    // Laid out as a tab at the top, around its centre, and then turned into place.
    const int turn = TurnOf(control.shape());
    // On a tab at the side the layout swaps width and height: an area 24 wide and 80 high is laid
    // out as 80 by 24, from (-40, -12).
    const QSize size = turn == 0 ? area.size() : area.size().transposed();
    QRect content(QPoint(-size.width() / 2, -size.height() / 2), size);
    QTransform placement = QTransform::fromTranslate(area.x() + area.width() / 2, area.y() + area.height() / 2);
    // The rotation applies before the translation already set, so the content turns about its own
    // centre and not about the widget's origin.
    placement.rotate(turn);
    if (turn == 0) {
        const bool atBottom = control.shape() == QTabBar::RoundedSouth || control.shape() == QTabBar::TriangularSouth;
        content.translate(2, !active ? 0 : atBottom ? 1 : -1);
    }
    if (images && images->Has(imageIndex)) {
        const QRect image(content.left(), content.center().y() - images->Height / 2 + 1, images->Width, images->Height);
        // Only the image's place is turned. The image itself is drawn upright, before the painter
        // takes the transform.
        const QPoint corner = placement.mapRect(image).topLeft();
        images->Draw(painter, corner.x(), corner.y(), imageIndex, control.isEnabled());
        // right() is the last column inside the image, so adding 3 leaves a gap of two pixels.
        content.setLeft(image.right() + 3);
    }
    painter.save();
    // Combined with the painter's own transform, not replacing it; restore() keeps the turn from
    // reaching the next tab.
    painter.setTransform(placement, true);
    painter.drawText(content, Qt::TextShowMnemonic | Qt::AlignVCenter | (turn == 0 ? Qt::AlignLeft : Qt::AlignHCenter),
                     control.tabText(tabIndex));
    painter.restore();
}

TTabControlExt::TTabControlExt(QWidget* parent, const QString& name) : QTabBar(parent), CControlEvents(this)
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setExpanding(false);
}

void TTabControlExt::SetImages(const TImageList* images)
{
    // Only the pointer is kept, so the list must live as long as it is set here. With null the
    // icons are cleared and the icon size stays.
    FImages = images;
    if (images)
        setIconSize({images->Width, images->Height});
    UpdateTabImages();
}

int TTabControlExt::GetImageIndex(int tabIndex) const
{
    int imageIndex = tabIndex;
    // A page that is no TTabSheet starts from -1; the handler below has the last word in either
    // case.
    if (const auto* pages = qobject_cast<TPageControlExt*>(parent()))
        imageIndex = pages->GetPage(tabIndex) ? pages->GetPage(tabIndex)->GetImageIndex() : -1;
    if (OnGetImageIndex)
        OnGetImageIndex(tabIndex, imageIndex);
    return imageIndex;
}

void TTabControlExt::UpdateTabImages()
{
    for (int i = 0; i < count(); ++i)
        setTabIcon(i, FImages ? FImages->GetIcon(GetImageIndex(i)) : QIcon());
}

void TTabControlExt::tabInserted(int)
{
    // An insertion shifts the tabs behind it, and with them the indices their images come from, so
    // all are refreshed.
    if (FImages)
        RunGuarded([this] { UpdateTabImages(); });
}

void TTabControlExt::SetOwnerDraw(bool ownerDraw)
{
    FOwnerDraw = ownerDraw;
    update();
}

bool TTabControlExt::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        // Scrolling a form must not turn its pages.
        event->ignore();
        // Left unaccepted, the event goes on to the parent widget.
        return false;
    case QEvent::Shortcut:
        setFocus(Qt::ShortcutFocusReason);
        // A field that refuses to be left may have taken the focus back; the shortcut then ends
        // here and the tab stays.
        if (!hasFocus())
            return true;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress: {
        // Arrow keys are covered too, since QTabBar::event calls keyPressEvent before the
        // comparison.
        const int before = currentIndex();
        const bool result = QTabBar::event(event);
        if (currentIndex() != before)
            RunGuarded([this] { Notify(OnChange); });
        return result;
    }
    default:
        return QTabBar::event(event);
    }
}

int TTabControlExt::NeighbourTab(int step, bool goRound) const
{
    for (int distance = 1; distance < count(); ++distance) {
        const int index = currentIndex() + step * distance;
        // Adding count() keeps the remainder from going negative: with 4 tabs, a step of -1 from
        // tab 0 gives index -1 and tab 3. Without goRound that tab is passed over, as it differs
        // from the index.
        const int tab = (index + count()) % count();
        if ((goRound || tab == index) && isTabVisible(tab) && isTabEnabled(tab))
            return tab;
    }
    return currentIndex();
}

void TTabControlExt::keyPressEvent(QKeyEvent* event)
{
    // Qt's own arrows also stop at hidden tabs.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        setCurrentIndex(NeighbourTab(event->key() == Qt::Key_Left ? -1 : 1, false));
    else
        event->ignore();
}

void TTabControlExt::paintEvent(QPaintEvent* event)
{
    if (!FOwnerDraw)
        return QTabBar::paintEvent(event);
    QPainter painter(this);
    // The active tab overlaps its neighbours, so it comes last.
    for (const bool active : {false, true})
        for (int i = 0; i < count(); ++i)
            if (isTabVisible(i) && (i == currentIndex()) == active)
                RunGuarded([&] { DrawTab(painter, i); });
}

void TTabControlExt::DrawTab(QPainter& painter, int tabIndex)
{
    QStyleOptionTab tab;
    initStyleOption(&tab, tabIndex);
    style()->drawControl(QStyle::CE_TabBarTabShape, &tab, &painter, this);
    // Set for each tab, because the tabs share one painter and a handler may have changed its font
    // or pen.
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = tab.rect.adjusted(4, 4, -4, -3);
    if (OnDrawTab)
        OnDrawTab(painter, tabIndex, area, tabIndex == currentIndex());
    else
        DefaultDrawTab(painter, *this, tabIndex, area, tabIndex == currentIndex());
}
