#pragma once

#include <QString>

class QWidget;

/// Asks for an existing folder, which then also becomes the current directory.
class TFolderDialog {
public:
    /// Whether a folder was chosen. Without a parent the dialog belongs to the active window.
    bool Execute(QWidget* parent = nullptr);

    /// Where the dialog starts, and afterwards what was chosen.
    QString Path;
    QString Caption;
};
