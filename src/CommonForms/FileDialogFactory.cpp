/*
 * Runs open and save dialogs by a named kind, which stands for a file filter and for the option
 * under which the last path is remembered. A kind has to be registered before ExecuteOpen or
 * ExecuteSave uses it. Execute completes the proposed name from the remembered path, shows the
 * dialog and stores the outcome in variables shared by all kinds. Callers read them through
 * GetFileName and GetFilterIndex after a true result and before the next dialog.
 */
#include "CommonForms/FileDialogFactory.h"

#include "Common/files/DialogFilters.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"

#include <QFileDialog>

namespace {

const QString PathsSection = "Paths";

std::map<QString, QString> g_FilterOfKind;
// The outcome of the last accepted dialog; a cancelled one leaves it as it was.
QString g_FileName;
int g_FilterIndex = -1;

// The reference points into the map and stays valid while other kinds are added. An unregistered
// kind throws.
const QString& RegisteredFilter(const QString& kind)
{
    const auto found = g_FilterOfKind.find(kind);
    if (found == g_FilterOfKind.end())
        throw Exception("Not found FileDialog kind definition " + kind);
    return found->second;
}

// Counts from 0. Prefers the entry for the name's extension, then the any-file entry, then the
// first: "a.log" under "*.txt" and "*.*" gives 1. The max turns a negative "no such entry" into 0.
int InitialFilterEntry(const QString& filter, const QString& fileName)
{
    const int fitting = GetFilterIndexByFileExt(filter, fileName);
    return fitting >= 0 ? fitting : std::max(0, fileName.isEmpty() ? 0 : GetAnyFileFilterIndex(filter));
}

/// `fileName`, with the folder, name or extension that it lacks taken from `lastPath`.
QString CompleteFileName(const QString& fileName, const QString& lastPath)
{
    // Folder, name and extension are completed independently: "report" with a last path of
    // "/docs/old.pdf" becomes "/docs/report.pdf".
    const auto part = [&](auto extract) {
        const QString own = extract(fileName);
        return own.isEmpty() ? extract(lastPath) : own;
    };
    const auto bareName = [](const QString& path) { return ChangeFileExt(ExtractFileName(path), {}); };
    return part(ExtractFilePath) + part(bareName) + part(ExtractFileExt);
}

QString ProposeFileName(const QString& initialFileName, const QString& lastPath, const QString& filter)
{
    // The dot of a number such as "12.3" starts no extension.
    const bool dotted = !ExtractFileExt(initialFileName).isEmpty() &&
                        GetFilterIndexByFileExt(filter, initialFileName) < 0 && GetAnyFileFilterIndex(filter) < 0;
    // With "*.pdf" as the only mask, "12.3" becomes "12.3.pdf" instead of keeping ".3" as its
    // extension. The entry comes from the last path, so the type used before is proposed again;
    // the 1 is added because this call counts entries from 1.
    if (dotted)
        return CompleteFileName(
            initialFileName + '.' + GetDefaultExtOfFilter(filter, InitialFilterEntry(filter, lastPath) + 1), lastPath);
    return CompleteFileName(initialFileName, lastPath);
}

/// The entry that the operator chose, unless the name's extension belongs to other entries only: "x.csv" typed under
/// the Excel entry means CSV, and would otherwise be a file of Excel's bytes under a CSV name. Counts from 1.
int EntryForName(const QString& filter, const QString& fileName, int chosen)
{
    // The chosen entry counts from 1, the filter functions from 0.
    const QString masks = GetFilterMasks(filter, chosen - 1);
    const QString extension = ExtractFileExt(fileName).mid(1);
    for (int mask = 0; mask < GetFilterMaskCount(masks); ++mask)
        if (const QString own = GetFilterMaskExt(masks, mask); own == "*" || SameText(own, extension))
            return chosen;
    // Reached when the chosen entry does not cover the extension. If no other entry does either,
    // the operator's choice stands.
    const int fitting = GetFilterIndexByFileExt(filter, fileName);
    return fitting >= 0 ? fitting + 1 : chosen;
}

bool Execute(QFileDialog::AcceptMode mode, const QString& kind, const QString& initialFileName, const QString& filter)
{
    // Without options the dialog still works, but it proposes no earlier path and remembers none.
    const QString lastPath = g_IniOptions ? g_IniOptions->ReadString(PathsSection, kind, QString()) : QString();
    const QString proposed = ProposeFileName(initialFileName, lastPath, filter);

    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    ApplyDialogFilter(dialog, filter, InitialFilterEntry(filter, proposed));
    const QString folder = ExtractFileDir(proposed);
    // The remembered folder may have been deleted or lie on a drive that is absent now.
    dialog.setDirectory(DirectoryExists(folder) ? folder : QDir::homePath());
    dialog.selectFile(ExtractFileName(proposed));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    g_FileName = dialog.selectedFiles().value(0);
    g_FilterIndex = EntryForName(filter, g_FileName, ChosenFilterIndex(dialog));
    // The results are stored before this write, so they hold even if it fails.
    try {
        if (g_IniOptions)
            g_IniOptions->WriteString(PathsSection, kind, g_FileName);
    } catch (const Exception&) {
        // A path that cannot be remembered is no reason to drop the operator's choice.
    }
    return true;
}

} // namespace

// Registering a kind again replaces its filter.
void CFileDialogFactory::RegisterKind(const QString& kind, const QString& filter)
{
    g_FilterOfKind[kind] = filter;
}

// The filters are localized here and stored as text, so a later change of language reaches them
// only if this is called again.
void CFileDialogFactory::RegisterStandardKinds()
{
    const std::pair<const char*, const char*> kinds[] = {
        {"ReadDocPDF", "Файли PDF (*.pdf)|*.pdf"},
        {"ReadDocText", "Текстові файли (*.txt)|*.txt|Усі файли (*.*)|*.*"},
        {"FastReport4Form", "Шаблони звітів (*.xml)|*.xml|Усі файли (*.*)|*.*"},
        {"RichTextFile", "Документи RTF (*.rtf)|*.rtf"},
        {"PortableDocumentFile", "Файли PDF (*.pdf)|*.pdf"},
        {"ReadXml", "Файли XML (*.xml)|*.xml"},
    };
    for (const auto& [kind, filter] : kinds)
        RegisterKind(kind, Localize(filter));
}

bool CFileDialogFactory::ExecuteOpen(const QString& kind, const QString& initialFileName)
{
    return Execute(QFileDialog::AcceptOpen, kind, initialFileName, RegisteredFilter(kind));
}

bool CFileDialogFactory::ExecuteSave(const QString& kind, const QString& initialFileName)
{
    return ExecuteSaveWithDefinition(kind, initialFileName, RegisteredFilter(kind));
}

// Takes the filter from the caller, so the kind need not be registered; it only names the option
// that holds the last path.
bool CFileDialogFactory::ExecuteSaveWithDefinition(const QString& kind, const QString& initialFileName,
                                                   const QString& filter)
{
    return Execute(QFileDialog::AcceptSave, kind, initialFileName, filter);
}

QString CFileDialogFactory::GetFileName()
{
    return g_FileName;
}

// Counts from 1, and is -1 until a dialog has been accepted. It can differ from the entry picked
// in the dialog, as EntryForName lets the typed extension decide.
int CFileDialogFactory::GetFilterIndex()
{
    return g_FilterIndex;
}
