#pragma once

#include <vector>

class QString;

/// A QR code symbol as the QR code module encodes it: `Size` × `Size` modules, row by row.
struct CQRCodeSymbol {
    int Size = 0;
    std::vector<bool> Modules;

    bool IsDark(int x, int y) const { return Modules[size_t(y) * Size + x]; }
};

/// The module's entry, `EncodeQRCode`: encodes the text with the error correction level from 0 (low) to 3 (high) into
/// the smallest symbol that holds it; false when the text is too long for any. A text beyond ASCII is encoded as
/// UTF-8 bytes, and the symbol says so.
using TEncodeQRCode = bool(const QString& text, int level, CQRCodeSymbol& symbol);
inline constexpr const char* QRCodeModuleFile = "MorvekQRCode.so";
inline constexpr const char* EncodeQRCodeEntry = "EncodeQRCode";
