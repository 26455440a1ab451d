#pragma once

#include <QFrame>

class QLabel;
class QPdfView;

/// Shows a PDF file, page by page and fitted to the panel, or a message in its place.
class TEDocPreview : public QFrame {
public:
    TEDocPreview(QWidget* parent, const QString& name);

    /// An empty name stands for "no picture", and lets go of the file shown before.
    void ShowEDocPreview(const QString& file);

private:
    bool OpenViewer(const QString& file);

    QLabel* const EDocsPreviewMessageLabel;
    QPdfView* EDocPreview = nullptr;
    QString FShownFile;
};
