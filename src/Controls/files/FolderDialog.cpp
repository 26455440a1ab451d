/*
 * Runs Qt's file dialog restricted to local folders and changes `Path` only when the user accepts.
 */
#include "Controls/files/FolderDialog.h"

#include "platform/runtime/Paths.h"

#include <QApplication>
#include <QFileDialog>

bool TFolderDialog::Execute(QWidget* parent)
{
    // A relative path resolves against the current directory, which every accepted choice below
    // changes.
    QFileDialog dialog(parent ? parent : QApplication::activeWindow(), Caption,
                       QDir(NormalizePath(Path)).absolutePath());
    dialog.setObjectName("FolderDialog");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setSupportedSchemes({"file"});
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Path = dialog.selectedFiles().value(0);
    QDir::setCurrent(Path);
    return true;
}
