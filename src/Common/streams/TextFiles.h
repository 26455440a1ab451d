#pragma once

#include "Common/text/Codepages.h"

class TStream;

/// By the byte-order mark, else by the letters; tcpUnknown for a missing file or a null stream.
TTextCodepage DetectCodepageOfTextFile(const QString& fileName);
TTextCodepage DetectCodepageOfTextStream(TStream* stream);

/// Moves past a byte-order mark and returns its code page, else `def`. With `onlyThatOne`, other marks are not seen.
TTextCodepage SkipCodepageMarkInStream(TStream& stream, TTextCodepage def, bool onlyThatOne);

/// The whole content as text; tcpUnknown means: by the mark, else Windows-1251. The stream keeps its position.
QString ReadTextFromStream(TStream& stream, TTextCodepage codepage);
QString ReadTextFromFile(const QString& fileName, TTextCodepage codepage);
