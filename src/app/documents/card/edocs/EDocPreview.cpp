#include "app/documents/card/edocs/EDocPreview.h"

#include "CustomForms/FormLayout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>

TEDocPreview::TEDocPreview(QWidget* parent, const QString& name)
    : QFrame(parent), EDocsPreviewMessageLabel(MakeLabel(this, "EDocsPreviewMessageLabel"))
{
    setObjectName(name);
    EDocsPreviewMessageLabel->setAlignment(Qt::AlignCenter);
    EDocsPreviewMessageLabel->setWordWrap(true);
    EDocsPreviewMessageLabel->setForegroundRole(QPalette::PlaceholderText);
    setLayout(Flush(Column({EDocsPreviewMessageLabel})));
}

TEDocPreview::~TEDocPreview()
{
    CloseViewer();
}

void TEDocPreview::ShowEDocPreview(const QString& file)
{
    if (EDocPreview && file == FShownFile)
        return;
    // Pages are drawn in the background; a viewer that was given another file could still receive one of the last.
    CloseViewer();
    FShownFile = file;
    EDocsPreviewMessageLabel->setText(file.isEmpty() ? "Відсутнє зображення для попереднього перегляду"
                                                     : "Не вдалося завантажити зображення для попереднього перегляду");
    EDocsPreviewMessageLabel->setVisible(file.isEmpty() || !OpenViewer(file));
}

bool TEDocPreview::OpenViewer(const QString& file)
{
    auto document = std::make_unique<QPdfDocument>(this);
    if (document->load(file) != QPdfDocument::Error::None || document->pageCount() == 0)
        return false;
    EDocPreview = Make<QPdfView>(this, "EDocPreview");
    EDocPreview->setFrameShape(QFrame::NoFrame);
    EDocPreview->setPageMode(QPdfView::PageMode::MultiPage);
    EDocPreview->setZoomMode(QPdfView::ZoomMode::FitInView);
    EDocPreview->setDocument(document.get());
    SetTabStop(EDocPreview, false);
    FDocument = document.release();
    layout()->addWidget(EDocPreview);
    EDocPreview->show();
    return true;
}

void TEDocPreview::CloseViewer()
{
    if (EDocPreview) {
        EDocPreview->setDocument(nullptr);
        // The viewer's renderer stops its drawing thread when it is destroyed but never frees it; going back to
        // drawing in the caller's thread ends and frees it.
        for (auto* renderer : EDocPreview->findChildren<QPdfPageRenderer*>())
            renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    }
    // The viewer's drawing thread ends with the viewer, and only then may the document go.
    delete std::exchange(EDocPreview, nullptr);
    delete std::exchange(FDocument, nullptr);
}
