#pragma once

#include "platform/report/Report.h"
#include "support/main/Testing.h"

#include <QImage>

/// Making small reports, and reading their output with independent programs.

/// A report that shows neither progress nor messages; its errors are in `Errors`.
class CTestReport : public TfrxReport {
public:
    CTestReport();

    void Load(const QByteArray& xml);
    /// Loads a template of one page with these bands, then prepares it. `paper` is the page's attributes.
    bool Prepare(const QString& bands, const QString& script = {}, const QString& paper = {});

    QByteArray ExportWith(TfrxCustomExportFilter& filter);
    QByteArray ToPdf();
};

/// The text of each page as `pdftotext` reads it, with single blanks between the words and lines.
QStringList PdfPageTexts(const QByteArray& pdf);
/// A page, counted from 1, as `pdftoppm` draws it.
QImage PdfPageImage(const QByteArray& pdf, int page = 1, int dotsPerInch = 96);
/// The texts of the QR codes that `zbarimg` finds in the picture.
QStringList ReadQrCodes(const QImage& image);
/// The resolution of each picture in the PDF as `pdfimages` reports it, the smaller of its two.
std::vector<int> PdfPictureResolutions(const QByteArray& pdf);
