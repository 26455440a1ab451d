#pragma once

#include "platform/graphics/Dib.h"

#include <QByteArray>

class TGraphic;

constexpr uint16_t CF_BITMAP = 2, CF_DIB = 8;

/// A picture on its way to or from the clipboard.
struct CClipboardData {
    uint16_t Format = 0;
    QByteArray PackedDib = {}; ///< the data of `CF_DIB`
    TBitmapHandle Bitmap = {}; ///< the data of `CF_BITMAP`
    TPaletteHandle Palette = {};

    bool HasData() const { return !PackedDib.isEmpty() || Bitmap; }
};

/// The pictures of the desktop's clipboard. `CF_DIB` is BMP data; `CF_BITMAP` is a picture in any form.
class TClipboard {
public:
    bool HasFormat(uint16_t format) const;
    /// Without data when the clipboard does not hold the format.
    CClipboardData GetData(uint16_t format) const;
    void SetData(const CClipboardData& data);
    void Assign(TGraphic& graphic);
};
