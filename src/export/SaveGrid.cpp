/*
 * Keeps the list of export formats, creates the exporter for a chosen one and runs an export from
 * the file choice to the closing message. RegisterSaveGridKinds has to run first, because both the
 * save dialog's filter and the creation of exporters draw on that list. A format is known by its
 * position there, counted from 0 inside and from 1 by the dialog and by SaveGridToFileByKind.
 */
#include "export/SaveGrid.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "CommonForms/FileDialogFactory.h"
#include "export/SaveGridToDbf.h"
#include "export/SaveGridToExcel.h"
#include "export/SaveGridToRtf.h"
#include "export/SaveGridToText.h"
#include "platform/runtime/Text.h"
#include "platform/ui/BusyCursor.h"

namespace {

// The extra arguments are part of the type, so the creator captures nothing and passes them to the
// writer's constructor after the file name, as 866 for DOS text.
template <class Writer, auto... Arguments>
void RegisterKind(const QString& name, const QString& filterText)
{
    const auto create = [](const QString& fileName) { return std::make_unique<Writer>(fileName, Arguments...); };
    TSaveGridObjectConstructor::Instance().Register({name, Localize(filterText), create});
}

} // namespace

TSaveGridObjectConstructor& TSaveGridObjectConstructor::Instance()
{
    static TSaveGridObjectConstructor instance;
    return instance;
}

QString TSaveGridObjectConstructor::GetFilter() const
{
    QStringList filters;
    for (const SSaveGridObjectDescription& kind : FKinds)
        filters += kind.FilterText;
    // Each kind adds one "description|mask" pair, so the pairs stand in the order of FKinds and
    // the dialog's choice can be turned back into a position.
    return filters.join('|');
}

std::unique_ptr<TSaveGridBasic> TSaveGridObjectConstructor::Create(int index, const QString& fileName) const
{
    return index >= 0 && index < int(FKinds.size()) ? FKinds[index].Creator(fileName) : nullptr;
}

void RegisterSaveGridKinds()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    // Callers pass these positions as numbers, so a new kind belongs at the end; inserted earlier,
    // it would shift the ones after it.
    RegisterKind<TSaveGridToExc>("Xls", "Файл в форматі Excel (*.xls)|*.xls");
    RegisterKind<TSaveGridToDBTab>("Dbf", "Файл в форматі Dbase DBF (*.dbf)|*.dbf");
    RegisterKind<TSaveGridToCSV>("CSV", "Текстовий файл  з розділювачами - CSV, Windows (*.csv)|*.csv");
    RegisterKind<TSaveGridToRtf>("RTF", "Файл в форматі RTF (*.rtf)|*.rtf");
    RegisterKind<TSaveGridToTxt, 866>("TextDos", "Текстові файли - DOS (*.txt)|*.txt");
    RegisterKind<TSaveGridToTxt, 1251>("TextWin", "Текстові файли - Windows (*.txt)|*.txt");
}

std::unique_ptr<TSaveGridBasic> CreateSaveGridObject(QString fileName, int kind)
{
    const TSaveGridObjectConstructor& kinds = TSaveGridObjectConstructor::Instance();
    // If either value is missing the dialog decides both, and a file name that was given is
    // replaced.
    if (fileName.isEmpty() || kind < 0) {
        if (!CFileDialogFactory::ExecuteSaveWithDefinition("SavedGrid", {}, kinds.GetFilter()))
            return nullptr;
        fileName = CFileDialogFactory::GetFileName();
        // The third filter, CSV, comes back as 3 and becomes position 2.
        kind = CFileDialogFactory::GetFilterIndex() - 1;
    }
    std::unique_ptr<TSaveGridBasic> exporter = kinds.Create(kind, fileName);
    if (exporter)
        exporter->FooterText = g_GridExportFooter;
    return exporter;
}

int SaveGridToFileByKind(TDBGridExt* grid, TDBGridColumns* columns, const QString& fileName, int kind,
                         const TSaveGridProgressEvent& onProgress, const TSaveGridSetupEvent& setup)
{
    // The default kind 0 becomes -1 and opens the dialog, while 3 becomes 2, which is CSV. A
    // number past the last kind gives no exporter and is reported as cancelled.
    const std::unique_ptr<TSaveGridBasic> exporter = CreateSaveGridObject(fileName, kind - 1);
    if (!exporter)
        return SaveGridCancelled;
    const CBusyCursor busy;
    exporter->LoadRtfSettings(g_MemOptions, {});
    exporter->OnProgress = onProgress;
    // Runs after the stored settings are loaded, so it can override them for this export.
    if (setup)
        setup(exporter.get());
    const int result = exporter->SaveDBGrid(grid, columns);
    exporter->Finish();

    // Read only after Finish. If saving raises, both Finish and this message are skipped.
    if (const QString extraFiles = Trim(exporter->ExtraFiles); !extraFiles.isEmpty())
        MsgBoxExt(Localize("Через обмеження формату збереження не вдалося зберегти усі дані в один файл.\n"
                           "Додатково було створено наступні файли:\n") +
                      extraFiles,
                  MB_ICONWARNING);
    return result;
}
