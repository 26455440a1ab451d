#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <functional>

class TCanvas;
class TGraphic;
class TPicture;
class TStream;

enum TfrxPictureType { gpPNG, gpBMP, gpEMF, gpWMF, gpJPG, gpGIF };

struct CPictureDrawing {
    TColor TransparentColor = clWhite;
    bool Transparent = false;
    bool HightQuality = true;
    bool IsPrinting = false;
};

/// The engine's own drawing: stretched, and when transparent without the pixels of `TransparentColor`.
void DrawPlainGraphic(TCanvas& canvas, const TRect& dest, TGraphic& graphic, const CPictureDrawing& drawing);
/// The engine by itself reads only BMP, and writes only BMP and PNG.
bool LoadPlainPicture(TPicture& picture, TStream& stream, bool resetStreamPos, int64_t endStreamPos);
void SavePlainGraphic(TGraphic& graphic, TStream& stream, TfrxPictureType type);

/// All that reports do with pictures goes through these, so that an imaging library can take it over.
struct CPictureHooks {
    std::function<decltype(DrawPlainGraphic)> DrawGraphic = DrawPlainGraphic;
    /// Empties the picture and answers false when the data are no picture that it knows.
    std::function<decltype(LoadPlainPicture)> LoadPicture = LoadPlainPicture;
    std::function<decltype(SavePlainGraphic)> SaveGraphicAs = SavePlainGraphic;
};

CPictureHooks& PictureHooks();
