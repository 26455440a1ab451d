/*
 * Shrinks a form that is larger than the whole desktop and reports a fixed ratio instead of a
 * measured one.
 */
#include "Controls/common/FormScaling.h"

#include <QAbstractScrollArea>
#include <QScreen>

namespace {

constexpr int DesignPixelsPerInch = 96;
/// A maximised window's frame lies outside the desktop by this much.
constexpr int DesktopSlack = 12;

void KeepWithinDesktop(QWidget& form)
{
    const QSize frame = form.frameSize() - form.size();
    // A widget's size excludes its frame, so the frame comes off the limit: a 1920 by 1080 desktop
    // and a 16 by 39 frame leave 1916 by 1053.
    const QSize limit = form.screen()->virtualSize() + QSize(DesktopSlack, DesktopSlack) - frame;
    if (form.width() <= limit.width() && form.height() <= limit.height())
        return;
    // The minimum has to come down first, because resize() does not go below it.
    if (form.minimumWidth() > limit.width())
        form.setMinimumWidth(limit.width());
    if (form.minimumHeight() > limit.height())
        form.setMinimumHeight(limit.height());
    form.resize(form.size().boundedTo(limit));
    // QWIDGETSIZE_MAX means that no maximum was set, and it stays that way.
    if (form.maximumWidth() != QWIDGETSIZE_MAX)
        form.setMaximumWidth(std::min(form.maximumWidth(), limit.width()));
    if (form.maximumHeight() != QWIDGETSIZE_MAX)
        form.setMaximumHeight(std::min(form.maximumHeight(), limit.height()));
}

} // namespace

void ScaleFormToScreenDPI(QWidget* form, TScaleRatio& ratio)
{
    if (form && !qobject_cast<QAbstractScrollArea*>(form))
        KeepWithinDesktop(*form);
    ratio = form ? TScaleRatio{DesignPixelsPerInch, DesignPixelsPerInch} : TScaleRatio{};
}
