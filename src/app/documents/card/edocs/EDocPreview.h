#pragma once

#include <QFrame>

class QLabel;
class QPdfDocument;
class QPdfView;

/// Shows a PDF file, page by page and fitted to the panel, or a message in its place.
class TEDocPreview : public QFrame {
public:
    TEDocPreview(QWidget* parent, const QString& name);
    ~TEDocPreview() override;

    /// An empty name stands for "no picture", and lets go of the file shown before.
    void ShowEDocPreview(const QString& file);

private:
    bool OpenViewer(const QString& file);
    void CloseViewer();

    QLabel* const EDocsPreviewMessageLabel;
    QPdfView* EDocPreview = nullptr;
    /// Not the viewer's child: closing a document signals the viewer, which must not be half destroyed by then.
    QPdfDocument* FDocument = nullptr;
    QString FShownFile;
};
