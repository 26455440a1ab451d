#pragma once

#include "platform/richtext/RichText.h"

class TfrxReport;

/// The marks inside a template's texts: expressions in brackets, and tags.

/// Replaces each `[expression]` with its value. `[Page#]` and `[TotalPages#]` are not known until the pages are
/// finished, and become placeholders for `FillPageNumbers`.
QString ExpandExpressions(const QString& text, TfrxReport& report);
/// An expression may span runs; its value takes the style of its opening bracket.
void ExpandExpressions(CParagraph& paragraph, TfrxReport& report);
/// False when the text has no placeholder.
bool FillPageNumbers(QString& text, int page, int total);

/// A paragraph for each line. With `allowTags`, `<b>`, `<i>` and `<u>` switch their styles until they are closed.
TRichText SplitIntoParagraphs(const QString& text, const CParagraphFormat& format, const CTextStyle& base,
                              bool allowTags);
