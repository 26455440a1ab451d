#pragma once

#include "platform/graphics/Color.h"

class QString;

/// The colour's name, such as "clRed", or "$00BBGGRR" when it has none.
QString ColorToString(TColor color);
/// A name in any letter case, or a number; anything else raises `EConvertError`.
TColor StringToColor(const QString& text);
