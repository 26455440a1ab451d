#pragma once

#include "imaging/codecs/PngChunk.h"
#include "imaging/core/kuvImageInfo.h"
#include "imaging/core/kuvStripsInfo.h"

#include <optional>

class TStream;

enum TPngColorType : uint8_t { pngGray = 0, pngRgb = 2, pngPalette = 3, pngRgba = 6 };

constexpr char PngSignature[] = "\x89PNG\r\n\x1A\n";

/// The default image or a frame of an animation.
struct CPngFrame {
    TkuvImageInfo Info;
    TkuvImageStripsInfo Run; ///< of data chunks
};

/// Walks the chunks of a file and finds its frames. Nothing is decoded, and no CRC verified.
class TPngChunkReader {
public:
    /// Reads the signature and the header at the stream's position.
    TPngChunkReader(TStream& stream, int64_t size);

    /// None at the end of the file.
    std::optional<CPngFrame> ReadFrame();

    /// With alpha in the fourth bytes, if the file gives any.
    TColorTable Palette;
    int TransparentIndex = -1;

private:
    CPngChunkHeader ReadChunkHeader();
    QByteArray ReadData(int count);
    void ReadHeader();
    void DescribeColors(int colorType, int depth);
    void SetFrameSize(const char* sides);
    void ReadPalette(int length);
    void ReadTransparency(int length);
    CPngFrame CloseFrame();

    TStream& FStream;
    const int64_t FStreamSize, FEnd;
    int64_t FNextChunk = 0;
    int64_t FRunStart = -1, FRunEnd = -1;
    TkuvImageInfo FInfo; ///< of the frame at hand
    bool FPaletteSeen = false;
};
