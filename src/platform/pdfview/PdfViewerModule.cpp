#include "platform/pdfview/PdfViewer.h"

#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>

namespace {

/// Holds the document for the viewer, as a base that is destroyed after it.
struct CDocumentHolder {
    std::unique_ptr<QPdfDocument> Document;
};

class TPdfViewer : private CDocumentHolder, public QPdfView {
public:
    TPdfViewer(QWidget* parent, std::unique_ptr<QPdfDocument> document)
        : CDocumentHolder{std::move(document)}, QPdfView(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setPageMode(QPdfView::PageMode::MultiPage);
        setZoomMode(QPdfView::ZoomMode::FitInView);
        setDocument(Document.get());
    }

    ~TPdfViewer() override
    {
        setDocument(nullptr);
        // The viewer's renderer stops its drawing thread when it is destroyed but never frees it; going back to
        // drawing in the caller's thread ends and frees it. The drawing thread ends with the viewer, and only then
        // may the document go.
        for (auto* renderer : findChildren<QPdfPageRenderer*>())
            renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) QWidget* CreatePdfViewer(QWidget* parent, const QString& file)
{
    auto document = std::make_unique<QPdfDocument>();
    if (document->load(file) != QPdfDocument::Error::None || document->pageCount() == 0)
        return nullptr;
    return new TPdfViewer(parent, std::move(document));
}
