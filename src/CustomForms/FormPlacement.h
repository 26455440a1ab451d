#pragma once

#include <QRect>

class QWidget;
class TCustomOptions;

enum TPlacementMode {
    pmOff = 0,
    pmRestoreOnly = 1, ///< another window of the same class is open and owns the stored placement
    pmSaveChanges = 2, ///< the window was moved off its modal owner, so only the user's changes are kept
    pmSaveAlways = 3,
};

enum TWindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

/// Where a window stands when it is neither minimised nor maximised, and its state.
struct CFormPlacement {
    TWindowState State = wsNormal;
    QRect Bounds; ///< the client area on the desktop; not valid when the window never had normal bounds

    bool operator==(const CFormPlacement&) const = default;

    static CFormPlacement Of(const QWidget& window);
    void ApplyTo(QWidget& window) const;

    /// Values that are not stored stay as they are.
    void Read(TCustomOptions& options, const QString& section);
    /// Writes the values that differ from `unchanged`; all of them without it.
    void Write(TCustomOptions& options, const QString& section, const CFormPlacement* unchanged) const;
};

/// Moves the bounds wholly onto the desktop; bounds larger than it keep their top left corner on it.
QRect KeptOnDesktop(QRect bounds, const QRect& desktop);
/// Shifts bounds that would hide the owner's title bar by `step`, staying inside the work area.
QRect MovedOffOwner(QRect bounds, const QPoint& owner, int step, const QRect& workArea);
