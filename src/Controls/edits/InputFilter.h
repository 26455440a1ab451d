#pragma once

#include <QString>

enum TEditInputType { eitString, eitInteger, eitDouble, eitDigitsOnly };

/// Whether a field of that type may hold the text while it is being typed; an empty text and a lone "-" always pass.
bool MatchesInputType(const QString& text, TEditInputType type);

/// Whether an edit that turns `current` into `candidate` keeps to `maxLength` (0 for none). A text set from code may
/// be longer than that, and can still be shortened.
bool KeepsMaxLength(const QString& candidate, const QString& current, int maxLength);

/// Makes one line of a pasted text: breaks at its ends and zero-width spaces go, other breaks, tabs and no-break
/// spaces become spaces.
QString PrepareClipboardText(const QString& text);
