#pragma once

#include "platform/richtext/RichText.h"

class QTextCharFormat;
class QTextDocument;

/// Replaces the document's contents with the RTF (see `ParseRtf`). Hyperlinks become anchors.
void LoadRtf(QByteArrayView rtf, QTextDocument& document);

/// Leaves unset what the style does not name.
QTextCharFormat ToCharFormat(const CTextStyle& style);
