#pragma once

#include "platform/graphics/Graphic.h"

/// Which class reads which kind of file. Extensions are taken in any case, with or without their dot.

struct TGraphicFormat {
    const TGraphicClass* GraphicClass;
    QString Extension; ///< in lower case, without the dot
    QString Description;
    int DescResID;
};

/// A later registration of an extension hides an earlier one. The searches give null for none.
class TkuvGraphicFormatsList {
public:
    /// Starts with metafiles, icons and bitmaps.
    TkuvGraphicFormatsList();

    void Add(const QString& extension, const QString& description, int descriptionId,
             const TGraphicClass& graphicClass);
    /// The class and those derived from it.
    void Remove(const TGraphicClass& graphicClass);

    /// With `onlyKuv`, only among the descendants of `TkuvGraphic`.
    const TGraphicClass* FindExt(const QString& extension, bool onlyKuv) const;
    const TGraphicClass* FindClassName(const QString& className) const;
    bool IsRegisteredForExt(const TGraphicClass& graphicClass, const QString& extension) const;
    /// "*.png;*.bmp": the masks of the class and its descendants, newest first.
    QString GetFilterString(const TGraphicClass& graphicClass) const;

private:
    const TGraphicClass* FindNewest(const std::function<bool(const TGraphicFormat&)>& matches) const;

    std::vector<TGraphicFormat> FFormats;
};

TkuvGraphicFormatsList& kuvGetGraphicFormatsList();
const TGraphicClass* kuvFindGraphicClassForExt(const QString& extension, bool onlyKuv);
/// Null when there is no class for the extension.
std::unique_ptr<TGraphic> kuvCreateGraphicForExt(const QString& extension, bool onlyKuv);
QString kuvGetGraphicFilter(const TGraphicClass& graphicClass);

/// Also with `TPicture`; a clipboard format of 0 is none.
void kuvRegisterFileFormat(const QString& extension, const QString& description, uint16_t clipboardFormat,
                           const TGraphicClass& graphicClass);
void kuvUnregisterFileFormat(const TGraphicClass& graphicClass);

/// The extension, with its dot, of the data at the stream's position, which stays; empty when it is not known.
QString kuvDetectGraphicFileExt(TStream& stream);
