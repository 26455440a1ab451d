#pragma once

#include <QString>
#include <optional>

/// A control's `IniStrings` is its state as key=value lines. These read and write them.

/// Nothing when the text has no line with that key.
std::optional<QString> StateValue(const QString& state, const QString& key);

QString CheckedStateLine(bool checked);
/// The "Checked" line: true for "true" in any case and for a number above 0.
std::optional<bool> CheckedStateValue(const QString& state);
