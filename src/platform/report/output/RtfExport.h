#pragma once

#include "platform/report/PictureHooks.h"
#include "platform/report/output/ExportFilter.h"

/// Whether page headers and footers are written into the text, or left out.
enum TfrxHeaderFooterMode { hfText, hfNone };

/// RTF that stays editable: objects below each other become paragraphs, objects side by side a table row.
class TfrxRTFExport : public TfrxCustomExportFilter {
public:
    TfrxRTFExport();

    QString GetDescription() const override;

    TfrxHeaderFooterMode HeaderFooterMode = hfText;
    /// Without them, only the pages that the template asks for begin a new page.
    bool ExportPageBreaks = true;
    /// Every object that is neither text nor a line goes as a picture: `gpPNG`, `gpJPG` or `gpBMP`.
    bool ExportPictures = true;
    TfrxPictureType PictureType = gpPNG;
    /// Keeps the empty space between objects and bands.
    bool Wysiwyg = true;

protected:
    void Start(TfrxReport& report) override;
    void ExportPage(const CPreparedPage& page, int index) override;
    void Finish() override;

private:
    struct CDocument;
    std::shared_ptr<CDocument> FDocument;
};
