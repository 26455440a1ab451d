#pragma once

#include <QStringView>

class TfsMethodHelper;

/// Whether a call's arguments fit a pattern such as `(1, "text", NULL, *)`. A blank pattern, like `()`, stands for no
/// arguments; a malformed one fits nothing.
bool MatchesCallPattern(QStringView pattern, const TfsMethodHelper& caller);
