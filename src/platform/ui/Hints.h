#pragma once

#include <QRect>
#include <QString>

class QWidget;

/// A hint is "short|long": the short part is the tool tip, the long part goes to the status bar. A hint without "|"
/// is both.
QString GetShortHint(const QString& hint);
QString GetLongHint(const QString& hint);

void SetHint(QWidget* control, const QString& hint);
/// What `SetHint` was given; for a control that never got one, its tool tip.
QString GetHint(const QWidget* control);

/// A tool tip that shows the text as it stands, whatever markup it seems to hold.
QString PlainToolTip(const QString& text);

/// Shows the text at `position` for as long as the mouse stays in `area` (the whole control when empty); both are in
/// the control's coordinates.
void ShowTextHint(QWidget* control, const QString& text, QPoint position, const QRect& area = {});
void HideHint();

/// Answers a tool-tip request of a control that has no hint of its own: shows the text below the control when it does
/// not fit into `visibleWidth`.
void ShowClippedTextHint(QWidget* control, const QString& text, int visibleWidth);
