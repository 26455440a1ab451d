/*
 * Drives an export from the choice of its target to the last page, and keeps the list of filters
 * on offer. Run gets a file name if one is needed, then calls the derived filter's Start,
 * ExportPage in page order and Finish; these can write through WriteTarget. An exception skips
 * Finish, so what it leaves behind remains until the next Start.
 */
#include "platform/report/output/ExportFilter.h"

#include "platform/report/Report.h"
#include "platform/report/engine/Progress.h"
#include "platform/runtime/FileStream.h"

#include <QFileDialog>

namespace {

// Does not own the filters; each takes itself out when destroyed.
std::vector<TfrxCustomExportFilter*> g_OfferedFilters;

} // namespace

TfrxCustomExportFilter::~TfrxCustomExportFilter()
{
    std::erase(g_OfferedFilters, this);
}

void TfrxCustomExportFilter::OfferInPreview()
{
    // A filter offered twice is listed once, at the end.
    std::erase(g_OfferedFilters, this);
    g_OfferedFilters.push_back(this);
}

const std::vector<TfrxCustomExportFilter*>& TfrxCustomExportFilter::GetOffered()
{
    return g_OfferedFilters;
}

bool TfrxCustomExportFilter::Run(TfrxReport& report)
{
    if (report.PreviewPages.empty())
        throw EReportError(TranslateMessage("The report has no pages"));
    // A stream needs no file name. Cancelling returns before the report's event or the filter has
    // run.
    if (ShowDialog && !Stream) {
        FileName = AskSaveFileName(GetDescription(), DefaultExt, report.Title, OverwritePrompt);
        if (FileName.isEmpty())
            return false;
    }
    if (report.OnBeforeOutput)
        report.OnBeforeOutput();

    const int count = int(report.PreviewPages.size());
    CReportProgress progress(TranslateMessage("Exporting the report"), ShowProgress && report.ShowProgress, count);
    Start(report);
    for (int index = 0; index < count; ++index) {
        progress.Step(index + 1);
        // A copy, since bands may be erased from it while the report's own pages must stay
        // complete.
        CPreparedPage page = report.PreviewPages[index];
        if (SuppressPageHeadersFooters)
            std::erase_if(page.Bands, [](const CPreparedBand& band) { return band.Role != CPreparedBand::Body; });
        ExportPage(page, index);
    }
    Finish();
    return true;
}

void TfrxCustomExportFilter::WriteTarget(const QString& fileName, const std::function<void(TStream&)>& write) const
{
    if (Stream)
        return write(*Stream);
    TReplacingFileStream file(fileName);
    write(file);
    // Not reached when `write` throws, so an incomplete file never takes the old one's place.
    file.Commit();
}

QString AskSaveFileName(const QString& description, const QString& extension, const QString& proposedName,
                        bool overwritePrompt)
{
    // Shared by all callers and remembered until the program ends.
    static QString lastFolder = QDir::homePath();
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
    dialog.setNameFilter(description + " (*" + extension + ')');
    dialog.setDefaultSuffix(extension);
    dialog.setDirectory(lastFolder);
    // A slash would be read as a folder: the title "Sales 1/2" with ".bmp" is proposed as "Sales
    // 1_2.bmp".
    if (!proposedName.isEmpty())
        dialog.selectFile(QString(proposedName).replace('/', '_') + extension);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString fileName = dialog.selectedFiles().value(0);
    lastFolder = QFileInfo(fileName).path();
    return fileName;
}
