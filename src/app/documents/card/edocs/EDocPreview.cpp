/*
 * Shows either a viewer widget or a message label in one layout. For another file the old viewer
 * is destroyed before the next one is created, and the label appears when the name is empty or no
 * viewer was returned. An exception on the way sets a flag that makes later calls return at once.
 */
#include "app/documents/card/edocs/EDocPreview.h"

#include "CustomForms/FormLayout.h"
#include "platform/pdfview/PdfViewer.h"
#include "platform/runtime/Exception.h"
#include "platform/system/ProgramModule.h"

#include <QBoxLayout>
#include <QLabel>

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
    // Done here and not left to Qt's deletion of child widgets, so the viewer goes while this
    // object is still complete.
    CloseViewer();
}

void TEDocPreview::ShowEDocPreview(const QString& file)
{
    // The same file is skipped only while its viewer is open; after a failed load the same name is
    // tried again.
    if (FViewerUnavailable || (EDocPreview && file == FShownFile))
        return;
    // Pages are drawn in the background; a viewer that was given another file could still receive one of the last.
    CloseViewer();
    FShownFile = file;
    // The text is chosen before the attempt: for a file it is the failure message, which gets
    // hidden if OpenViewer succeeds.
    EDocsPreviewMessageLabel->setText(file.isEmpty() ? "Відсутнє зображення для попереднього перегляду"
                                                     : "Не вдалося завантажити зображення для попереднього перегляду");
    try {
        EDocsPreviewMessageLabel->setVisible(file.isEmpty() || !OpenViewer(file));
    } catch (const Exception& error) {
        ShowUnavailableViewer(error.Message);
    }
}

bool TEDocPreview::OpenViewer(const QString& file)
{
    const auto create = FindProgramModuleEntry<TCreatePdfViewer>(PdfViewerModuleFile, CreatePdfViewerEntry);
    EDocPreview = create(this, file);
    if (!EDocPreview)
        return false;
    EDocPreview->setObjectName("EDocPreview");
    SetTabStop(EDocPreview, false);
    layout()->addWidget(EDocPreview);
    EDocPreview->show();
    return true;
}

void TEDocPreview::CloseViewer()
{
    delete std::exchange(EDocPreview, nullptr);
}

void TEDocPreview::ShowUnavailableViewer(const QString& reason)
{
    FViewerUnavailable = true;
    EDocsPreviewMessageLabel->setText("Не вдалося ініціалізувати систему перегляду\n" + reason);
    QFont font = EDocsPreviewMessageLabel->font();
    font.setBold(true);
    EDocsPreviewMessageLabel->setFont(font);
    EDocsPreviewMessageLabel->setVisible(true);
}
