#pragma once

#include <QString>

/// Runs the open and save dialogs. A kind of file has a filter ("Файли PDF (*.pdf)|*.pdf|…") and remembers, in the
/// per-machine options, the path that was last chosen for it. All functions answer true when a file was chosen.
class CFileDialogFactory {
public:
    static void RegisterKind(const QString& kind, const QString& filter);
    /// "ReadDocPDF", "ReadDocText", "FastReport4Form", "RichTextFile", "PortableDocumentFile" and "ReadXml".
    static void RegisterStandardKinds();

    /// Both raise for a kind that was never registered.
    static bool ExecuteOpen(const QString& kind, const QString& initialFileName = {});
    static bool ExecuteSave(const QString& kind, const QString& initialFileName = {});
    /// A name typed without an extension gets that of the chosen filter.
    static bool ExecuteSaveWithDefinition(const QString& kind, const QString& initialFileName, const QString& filter);

    /// Of the last dialog; empty before the first.
    static QString GetFileName();
    /// Of the last dialog, counted from 1; -1 before the first.
    static int GetFilterIndex();
};
