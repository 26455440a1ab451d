#pragma once

#include <QStringList>

/// Asks for a text; `items`, if any, are offered in a drop-down list. True when the user confirmed: only then are
/// `value` and `index` (the chosen item, -1 for a text of the user's own) changed.
bool InputBoxEx(const QString& caption, const QString& prompt, const QStringList& items, QString& value, int& index);
/// The same without a list.
bool InputBoxEx(const QString& caption, const QString& prompt, QString& value);
