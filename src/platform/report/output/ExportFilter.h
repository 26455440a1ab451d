#pragma once

#include "platform/report/model/PreparedPage.h"

class TfrxReport;
class TStream;

/// Writes prepared pages in some format: `Start`, `ExportPage` for each page, then `Finish`.
class TfrxCustomExportFilter {
public:
    TfrxCustomExportFilter() = default;
    TfrxCustomExportFilter(const TfrxCustomExportFilter&) = delete;
    TfrxCustomExportFilter& operator=(const TfrxCustomExportFilter&) = delete;
    virtual ~TfrxCustomExportFilter();

    /// The format's name in menus and file dialogs.
    virtual QString GetDescription() const = 0;

    /// Puts the filter into the export menu of every preview, for as long as it lives.
    void OfferInPreview();
    static const std::vector<TfrxCustomExportFilter*>& GetOffered();

    /// See `TfrxReport::Export`.
    bool Run(TfrxReport& report);

    QString FileName;
    /// When set, it is written in place of the file.
    TStream* Stream = nullptr;
    /// With its dot.
    QString DefaultExt;
    /// Whether the operator is asked for `FileName`.
    bool ShowDialog = true;
    /// Whether that dialog asks before an existing file is replaced.
    bool OverwritePrompt = true;
    bool ShowProgress = true;
    bool SuppressPageHeadersFooters = false;

protected:
    /// Must drop whatever an export that failed has left behind.
    virtual void Start(TfrxReport& report) = 0;
    virtual void ExportPage(const CPreparedPage& page, int index) = 0;
    virtual void Finish() = 0;

    /// Runs `write` on `Stream`, or on a file that takes the place of `fileName` once it is complete.
    void WriteTarget(const QString& fileName, const std::function<void(TStream&)>& write) const;
};

/// Asks where to save a file of one format; a name without extension gets it. Empty when the operator cancels.
QString AskSaveFileName(const QString& description, const QString& extension, const QString& proposedName,
                        bool overwritePrompt = true);
