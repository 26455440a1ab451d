/*
 * Turns a text into a square grid of dark and light modules with qrcodegen, and copies the grid
 * into the caller's symbol.
 */
#include "platform/qrcode/QRCodeSymbol.h"

#include <qrcodegen/qrcodegen.hpp>

namespace {

// Indexed by the caller's level, so the order must stay from 0 to 3.
constexpr qrcodegen::QrCode::Ecc Levels[] = {qrcodegen::QrCode::Ecc::LOW, qrcodegen::QrCode::Ecc::MEDIUM,
                                             qrcodegen::QrCode::Ecc::QUARTILE, qrcodegen::QrCode::Ecc::HIGH};

/// Readers guess the character set of bytes, and take short Cyrillic texts for Japanese: beyond ASCII the symbol says
/// that it holds UTF-8.
qrcodegen::QrCode Encode(const QString& text, qrcodegen::QrCode::Ecc level)
{
    const QByteArray utf8 = text.toUtf8();
    // An empty text passes this test too. For ASCII the library can pack digits and capitals
    // tighter than bytes.
    if (std::ranges::all_of(utf8, [](char byte) { return uchar(byte) < 0x80; }))
        return qrcodegen::QrCode::encodeText(utf8.constData(), level);
    constexpr int Utf8Designator = 26;
    return qrcodegen::QrCode::encodeSegments(
        {qrcodegen::QrSegment::makeEci(Utf8Designator),
         qrcodegen::QrSegment::makeBytes(std::vector<uint8_t>(utf8.begin(), utf8.end()))},
        level);
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool EncodeQRCode(const QString& text, int level,
                                                                    CQRCodeSymbol& symbol)
{
    try {
        // Throws before the symbol is touched, so a text that is too long leaves it as it was.
        const qrcodegen::QrCode code = Encode(text, Levels[level]);
        symbol.Size = code.getSize();
        symbol.Modules.resize(size_t(symbol.Size) * symbol.Size);
        // The order that IsDark reads: at size 21, x 3 and y 2 land at 2 × 21 + 3 = 45.
        for (int y = 0; y < symbol.Size; ++y)
            for (int x = 0; x < symbol.Size; ++x)
                symbol.Modules[size_t(y) * symbol.Size + x] = code.getModule(x, y);
        return true;
    } catch (const qrcodegen::data_too_long&) {
        return false;
    }
}
