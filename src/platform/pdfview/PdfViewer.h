#pragma once

class QString;
class QWidget;

/// The PDF viewer module's entry, `CreatePdfViewer`: a viewer of the file inside `parent`, all pages one below the
/// other and each fitted to the viewer's width and height; null when the file is no PDF or has no pages. Deleting the
/// viewer closes the file. Qt PDF, with the network libraries that it draws in, is loaded only with the module.
using TCreatePdfViewer = QWidget*(QWidget* parent, const QString& file);
inline constexpr const char* PdfViewerModuleFile = "MorvekPdfViewer.so";
inline constexpr const char* CreatePdfViewerEntry = "CreatePdfViewer";
