#pragma once

#include <QFrame>

class QLabel;

/// Shows a PDF file, page by page and fitted to the panel, or a message in its place. The viewer is a module of its
/// own, loaded when the first file is shown; when it cannot be loaded, the message says why, for the panel's life.
class TEDocPreview : public QFrame {
public:
    TEDocPreview(QWidget* parent, const QString& name);
    ~TEDocPreview() override;

    /// An empty name stands for "no picture", and lets go of the file shown before.
    void ShowEDocPreview(const QString& file);

private:
    bool OpenViewer(const QString& file);
    void CloseViewer();
    void ShowUnavailableViewer(const QString& reason);

    QLabel* const EDocsPreviewMessageLabel;
    /// Closes its file when it is destroyed.
    QWidget* EDocPreview = nullptr;
    QString FShownFile;
    bool FViewerUnavailable = false;
};
