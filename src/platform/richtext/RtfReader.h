#pragma once

#include "platform/richtext/RichText.h"

/// Reads RTF: code pages and `\u`, fonts, colours, character and paragraph formats, lists, tables without nesting,
/// PNG and JPEG pictures and hyperlinks. It never raises: what is unknown or damaged is left out, and bytes that are
/// no RTF at all are taken as plain text. Unescaped UTF-8, as a person types it, is understood too.
TRichText ParseRtf(QByteArrayView rtf);
