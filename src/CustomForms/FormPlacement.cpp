/*
 * Captures where a window stands, stores and reloads that, and computes corrected bounds for the
 * screen. Of takes the snapshot, Write stores it, Read lays stored values over the present ones,
 * and ApplyTo puts the result on a window. The two functions at the end just return a rectangle,
 * which the caller must apply.
 */
#include "CustomForms/FormPlacement.h"

#include "Common/options/Options.h"

#include <QWidget>

namespace {

/// Like std::clamp, but the lower limit wins when the limits cross.
int Within(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

// Works on one axis. With a step of 30 and the owner at 100, a start of 110 is too close and
// becomes 130; if the window would then pass the end of the area, it becomes 70.
int SteppedOff(int start, int length, int owner, int step, int areaStart, int areaEnd)
{
    if (std::abs(start - owner) >= step)
        return start;
    const int moved = owner + step + length <= areaEnd ? owner + step : owner - step;
    return Within(moved, areaStart, areaEnd - length);
}

} // namespace

CFormPlacement CFormPlacement::Of(const QWidget& window)
{
    if (window.isMinimized())
        return {wsMinimized, window.normalGeometry()};
    if (window.isMaximized())
        return {wsMaximized, window.normalGeometry()};
    return {wsNormal, window.geometry()};
}

void CFormPlacement::ApplyTo(QWidget& window) const
{
    // A visible window already in the wanted state keeps its present normal bounds.
    if (State != wsNormal && Of(window).State == State && window.isVisible())
        return;
    // Back to normal first, so that the bounds set next become those the window returns to when it
    // is restored.
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(Bounds);
    if (State != wsNormal)
        window.setWindowState(State == wsMaximized ? Qt::WindowMaximized : Qt::WindowMinimized);
}

void CFormPlacement::Read(TCustomOptions& options, const QString& section)
{
    // Far beyond any desktop, and small enough for sums of two to be safe.
    constexpr int limit = 100'000;
    // The present value serves as the default, which is how a missing key changes nothing.
    const auto read = [&](const char* key, int present) {
        return std::clamp(options.ReadInteger(section, {}, key, present), -limit, limit);
    };
    const int state = read("WindowState", State);
    State = state == wsMinimized || state == wsMaximized ? static_cast<TWindowState>(state) : wsNormal;
    Bounds.setRect(read("Left", Bounds.x()), read("Top", Bounds.y()), read("Width", Bounds.width()),
                   read("Height", Bounds.height()));
}

void CFormPlacement::Write(TCustomOptions& options, const QString& section, const CFormPlacement* unchanged) const
{
    if (!unchanged || State != unchanged->State)
        options.WriteInteger(section, {}, "WindowState", State);
    if (!Bounds.isValid())
        return;
    const std::pair<const char*, int (QRect::*)() const> keys[] = {
        {"Left", &QRect::x}, {"Top", &QRect::y}, {"Width", &QRect::width}, {"Height", &QRect::height}};
    for (const auto& [key, value] : keys) {
        if (!unchanged || (Bounds.*value)() != (unchanged->Bounds.*value)())
            options.WriteInteger(section, {}, key, (Bounds.*value)());
    }
}

QRect KeptOnDesktop(QRect bounds, const QRect& desktop)
{
    // On a desktop from 0 to 1920, a window 800 wide at 1500 moves to 1120; one 2000 wide goes to
    // 0.
    bounds.moveTo(Within(bounds.x(), desktop.x(), desktop.x() + desktop.width() - bounds.width()),
                  Within(bounds.y(), desktop.y(), desktop.y() + desktop.height() - bounds.height()));
    return bounds;
}

QRect MovedOffOwner(QRect bounds, const QPoint& owner, int step, const QRect& workArea)
{
    // QRect::right() and bottom() name the last pixel inside, hence the added 1 for the end.
    bounds.moveTo(SteppedOff(bounds.x(), bounds.width(), owner.x(), step, workArea.left(), workArea.right() + 1),
                  SteppedOff(bounds.y(), bounds.height(), owner.y(), step, workArea.top(), workArea.bottom() + 1));
    return bounds;
}
