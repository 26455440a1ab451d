#pragma once

#include "platform/graphics/Picture.h"
#include "platform/report/PictureHooks.h"
#include "platform/report/model/View.h"

/// A picture from the template (the attribute `Picture`, in Base64) or from a field. It is decoded once: the copies
/// on the prepared pages share it.
class TfrxPictureView : public TfrxView {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }

    /// Raises `EReportError` when the template's picture is of no known format.
    void GetData(TfrxReport& report) override;
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

    /// False, with an empty picture, for data of no known format. A reader's exception passes.
    bool LoadPictureFromStream(TStream& stream, bool resetStreamPos = true, int64_t endStreamPos = -1);
    /// Null while there is no picture or an empty one.
    TGraphic* GetGraphic() const;

    bool Stretched = true;
    bool KeepAspectRatio = true;
    bool Center = false;
    bool Transparent = false;
    TColor TransparentColor = clWhite;
    bool HightQuality = true;

protected:
    /// Draws the picture, which must be there, through the hook.
    void DrawGraphic(TCanvas& canvas, const TRect& dest);

private:
    struct CContent {
        QByteArray Bytes;
        TPicture Picture;
        bool IsDecoded = false;
    };

    TRect FitPicture() const;

    std::shared_ptr<CContent> FContent = std::make_shared<CContent>();
};
