#pragma once

#include "platform/graphics/Graphic.h"

class TClipboard;

/// Holds one graphic of any class, or none, and knows which class reads which kind of file.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* GetGraphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    int GetWidth() const { return FGraphic ? FGraphic->GetWidth() : 0; }
    int GetHeight() const { return FGraphic ? FGraphic->GetHeight() : 0; }

    /// By the name's extension. A failure leaves the picture as it was.
    void LoadFromFile(const QString& fileName);
    /// Raises `EInvalidGraphic` when the clipboard holds no registered format.
    void LoadFromClipboard(const TClipboard& clipboard);

    /// A later registration hides an earlier one. Bitmaps, icons and metafiles are always known.
    static void RegisterFileFormat(const QString& extension, const TGraphicClass& graphicClass);
    static void RegisterClipboardFormat(uint16_t format, const TGraphicClass& graphicClass);
    /// Forgets the class and those derived from it.
    static void UnregisterGraphicClass(const TGraphicClass& graphicClass);
    /// Null when none is registered.
    static const TGraphicClass* FindFileFormat(const QString& extension);

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};

/// Trimmed, in lower case and without the leading dot.
QString NormalizeGraphicExtension(const QString& extension);
