#pragma once

#include <QString>

class QWidget;

/// A short message that asks for no click: it appears at the foot of the window that the operator works in, takes no
/// focus, and goes by itself after a few seconds, or at a click on it. Its component name is "PassingNotice".
void ShowPassingNotice(const QString& text);
