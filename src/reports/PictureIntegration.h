#pragma once

#include "platform/report/PictureHooks.h"

#include <QString>

/// Reports that load, draw and write their pictures through the imaging library's formats.

/// Registers the library's codecs and formats, takes over the report engine's pictures and registers the rounded
/// picture and the QR code; further calls do nothing. Must come before any report is made.
void RegisterReportPictures();

/// Raises the plain exception for an extension that no class of the library serves.
[[noreturn]] void RefuseGraphicExtension(const QString& extension);

/// A library graphic is drawn with its own transparency, one with alpha over white or the transparent colour.
void DrawReportGraphic(TCanvas& canvas, const TRect& dest, TGraphic& graphic, const CPictureDrawing& drawing);
/// Skips the 8-byte header of a picture from a database field, then reads any registered format. False, with the
/// picture emptied, for an empty stream and unknown data; a reader's exception passes.
bool LoadReportPicture(TPicture& picture, TStream& stream, bool resetStreamPos, int64_t endStreamPos);
/// PNG and JPEG through the library, BMP over the transparent colour; GIF and metafiles raise.
void SaveReportGraphic(TGraphic& graphic, TStream& stream, TfrxPictureType type);

/// The filter of a dialog that opens pictures: every format that the registry knows, then all files.
QString GetPictureOpenFilter();
