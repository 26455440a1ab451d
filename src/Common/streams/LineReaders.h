#pragma once

#include "Common/text/ByteString.h"

class TStream;

/// A line ends at LF, NUL or CR, and a CR takes a following LF or NUL with it. The stream must be able to seek back.
/// The forms that return a number give the bytes consumed: 0 at the end of the stream.

TByteString AnsiLineReadFromStream(TStream& stream);
int AnsiLineReadFromStream(TByteString& line, TStream& stream);

/// The line comes as the raw bytes of its UTF-16 units.
TByteString WideLineReadFromStream(TStream& stream, bool bigEndian);
int WideLineReadFromStream(TByteString& line, TStream& stream, bool bigEndian);

/// The 8-bit lines of the whole stream, which keeps its position.
int CountLinesInTextStream(TStream& stream);
