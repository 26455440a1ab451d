#include "app/shell/window/ToolBarFit.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QToolBar>
#include <QToolButton>

namespace {

/// Still clear at any scale; the size of a small icon in menus.
constexpr int SmallIconSize = 16;
/// A roomier way is taken again only with this much to spare, so that a width the estimate does not quite meet
/// cannot make the bar switch back and forth.
constexpr int Slack = 4;

} // namespace

CToolBarFit::CToolBarFit(QToolBar* toolBar, int iconSize) : QObject(toolBar), FToolBar(toolBar), FIconSize(iconSize)
{
    toolBar->setIconSize({iconSize, iconSize});
    toolBar->installEventFilter(this);
}

void CToolBarFit::Add(QToolButton* button)
{
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int bare = button->sizeHint().width();
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FButtons.push_back({button, button->sizeHint().width() - bare});
    button->setToolButtonStyle(FFit == tfCaptions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    Fit();
}

bool CToolBarFit::eventFilter(QObject*, QEvent* event)
{
    // The layout asks to be done again when a command that the operator gains or loses a right to shows or hides its
    // button, and after a change made here, which then stays as it is.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        Fit();
    return false;
}

std::vector<int> CToolBarFit::NeededWidths() const
{
    int captions = 0;
    for (const CCaptioned& captioned : FButtons)
        captions += captioned.Button->defaultAction()->isVisible() ? captioned.Width : 0;
    int buttons = 0;
    for (QAction* action : FToolBar->actions())
        buttons += action->isVisible() && qobject_cast<QToolButton*>(FToolBar->widgetForAction(action)) ? 1 : 0;
    const int smallerIcons = buttons * (FIconSize - SmallIconSize);
    // The layout's hint is the length of all buttons in a row, those behind the extension button included.
    int withCaptions = FToolBar->layout()->sizeHint().width();
    if (FFit != tfCaptions)
        withCaptions += captions;
    if (FFit == tfSmallIcons)
        withCaptions += smallerIcons;
    return {withCaptions, withCaptions - captions, withCaptions - captions - smallerIcons};
}

void CToolBarFit::Fit()
{
    const std::vector<int> needed = NeededWidths();
    auto fit = tfCaptions;
    while (fit != tfSmallIcons && needed[fit] + (fit < FFit ? Slack : 0) > FToolBar->width())
        fit = static_cast<TFit>(fit + 1);
    if (fit != FFit)
        Apply(fit);
}

void CToolBarFit::Apply(TFit fit)
{
    FFit = fit;
    for (const CCaptioned& captioned : FButtons)
        captioned.Button->setToolButtonStyle(fit == tfCaptions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    const int size = fit == tfSmallIcons ? SmallIconSize : FIconSize;
    FToolBar->setIconSize({size, size});
}
