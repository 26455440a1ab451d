/*
 * Writes prepared pages as RTF text. `Start` creates the writer and gives it a picture encoder,
 * `ExportPage` turns the bands of a page into flowing text for the writer, and `Finish` passes the
 * finished bytes to the target. Within a page a vertical position is carried from band to band.
 */
#include "platform/report/output/RtfExport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/report/output/FlowingText.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/runtime/Stream.h"

namespace {

constexpr int BmpFileHeaderSize = 14;

CRtfWriter::CEncodedPicture EncodePicture(const QImage& image, TfrxPictureType type)
{
    TBitmap bitmap;
    bitmap.SetHandle(CDib::FromImage(image));
    bitmap.SetPixelFormat(pf24bit);
    TMemoryStream encoded;
    PictureHooks().SaveGraphicAs(bitmap, encoded, type);
    // A BMP stream begins with a file header that a bitmap inside RTF does not have, so those 14
    // bytes are cut off.
    if (type == gpBMP)
        return {"dibitmap0", encoded.Bytes().mid(BmpFileHeaderSize)};
    return {type == gpJPG ? "jpegblip" : "pngblip", encoded.Bytes()};
}

QMarginsF MarginsOf(const CPreparedPage& page)
{
    return {page.TextArea.left(), page.TextArea.top(), page.Size.width() - page.TextArea.right(),
            page.Size.height() - page.TextArea.bottom()};
}

} // namespace

struct TfrxRTFExport::CDocument {
    CRtfWriter Writer;
};

TfrxRTFExport::TfrxRTFExport()
{
    DefaultExt = ".rtf";
}

QString TfrxRTFExport::GetDescription() const
{
    return TranslateMessage("RTF document");
}

void TfrxRTFExport::Start(TfrxReport&)
{
    // `make_shared` records how to delete the document here, where its type is complete, so the
    // class needs no destructor of its own.
    FDocument = std::make_shared<CDocument>();
    FDocument->Writer.OnEncodePicture = [this](const QImage& image) { return EncodePicture(image, PictureType); };
}

void TfrxRTFExport::ExportPage(const CPreparedPage& page, int)
{
    CRtfWriter& writer = FDocument->Writer;
    // A new section brings its own page size and margins and takes the place of a page break. A
    // page with the continuation of a band gets no break either.
    if (page.StartsSection)
        writer.StartSection(page.Size, MarginsOf(page));
    else if (ExportPageBreaks && std::ranges::none_of(page.Bands, &CPreparedBand::IsContinuation))
        writer.BreakPage();

    // An uncompressed picture at a printer's resolution would run to dozens of megabytes.
    const double pictureScale = PictureType == gpBMP ? 1.5 : 3.125;
    const CFlowOptions options{Wysiwyg, ExportPictures ? pictureScale : 0};
    double top = page.TextArea.top();
    for (const CPreparedBand& band : page.Bands) {
        const bool omitted = band.IsContinuation || (band.Role != CPreparedBand::Body && HeaderFooterMode == hfNone);
        // Starting from the band's own top leaves no distance between the position and the band.
        if (band.Role != CPreparedBand::Body || (SuppressPageHeadersFooters && &band == &page.Bands.front()))
            top = band.Top;
        // An omitted band moves the position to its bottom, so that its height does not count as
        // space before the next one: a top of 100 and a height of 20 give 120.
        if (!omitted)
            writer.Write(ToFlowingText((band.Whole ? *band.Whole : band).Objects, page.TextArea, top, options));
        else
            top = band.Top + band.Height;
    }
}

void TfrxRTFExport::Finish()
{
    const auto document = std::move(FDocument);
    WriteTarget(FileName, [&](TStream& target) { target.WriteBytes(document->Writer.Finish()); });
}
