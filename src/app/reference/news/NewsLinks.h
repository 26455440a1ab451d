#pragma once

#include <QString>

/// Whether a link's target is an address that the desktop may be asked to open.
bool IsUrlLink(const QString& target);
/// Writes control characters and the codes 121 to 255 as "%" and two hexadecimal digits.
QString PercentEncodeLink(const QString& target);
/// Hands an address to the desktop and says which one when no program opens it. Does nothing for a target that
/// is no address.
void OpenNewsLink(const QString& target);
