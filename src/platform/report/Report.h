#pragma once

#include "platform/report/model/DataSet.h"
#include "platform/report/model/PreparedPage.h"
#include "platform/script/Script.h"

class CReportEngine;
class TfrxCustomExportFilter;
class TStream;

enum TfrxPreviewButton { pbPrint, pbLoad, pbSave, pbExport, pbZoom, pbNavigator, pbEdit, pbExportQuick };

struct TfrxPreviewOptions {
    /// The preview neither edits nor loads reports, so `pbEdit` and `pbLoad` show nothing.
    TSet<TfrxPreviewButton> Buttons{pbPrint, pbSave, pbExport, pbZoom, pbNavigator};
};

/// What becomes of an error in preparing a report. It always joins `Errors`.
enum TfrxSilentMode { simMessageBoxes, simSilent, simReThrow };

struct TfrxEngineOptions {
    /// Runs the template twice, so that expressions can compute with `TotalPages`.
    bool DoublePass = false;
    TfrxSilentMode SilentMode = simMessageBoxes;
};

/// A template and the pages prepared from it; `docs/templates.md` describes templates.
class TfrxReport : public TfrxComponent {
public:
    TfrxReport();
    TfrxReport(const TfrxReport&) = delete;

    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }
    bool Accepts(const TfrxComponent& child) const override;

    /// Drops the template. The prepared pages, the datasets and the functions added to `Script` stay.
    void Clear();
    /// Reads XML, plain or gzip, from the stream's position. A fault raises `EReportError`, which says where it is,
    /// and leaves the template empty.
    void LoadFromStream(TStream& stream);

    /// Runs the template; its pages replace the prepared ones or follow them. After an error (see `SilentMode`) the
    /// answer is false and the prepared pages are as they were. Raises `EAbort` when the operator cancels.
    bool PrepareReport(bool clearLastReport = true);

    /// Modal.
    void ShowPreparedReport();
    /// Asks for the printer; false when the operator cancels.
    bool Print();
    /// False when the operator cancels the filter's dialog. Raises when the file cannot be written.
    bool Export(TfrxCustomExportFilter& filter);

    /// The value of an expression. Objects, fields and counters are known only during a preparation.
    Variant Calc(const QString& expression);
    /// Both raise `EReportError` when there is none.
    TDataSet& GetDataSet(const QString& name) const;
    TField& GetField(const QString& dataSetName, const QString& fieldName) const;

    /// Deals with the exception being handled as `SilentMode` says; call it in a catch block.
    void ReportError(const QString& message);

    /// Shown in the preview's title, the printer's queue and a PDF file's properties.
    QString Title;
    QString ScriptText;
    /// How many times a pass prints the template; each copy numbers its pages anew.
    int Copies = 1;
    TfrxEngineOptions EngineOptions;
    TfrxPreviewOptions PreviewOptions;
    bool ShowProgress = true;

    TfsScript Script;
    std::vector<TfrxDBDataset> DataSets;
    TfrxPreviewPages PreviewPages;
    /// Of the last preparation and what followed it.
    QStringList Errors;

    /// Asked for the values of names that the report does not know; it leaves `value` Unassigned when it cannot tell.
    std::function<void(const QString& name, Variant& value)> OnGetValue;
    /// Runs often during a preparation; raising `EAbort` ends it.
    std::function<void()> OnProgress;
    /// Runs once the operator has confirmed the dialog of a print, an export or a save of the prepared pages, the
    /// preview's included, and before anything of them is written or printed: what they show may no longer be the
    /// operator's to give out by then. What it raises ends that output.
    std::function<void()> OnBeforeOutput;

private:
    CReportEngine* FEngine = nullptr;
};
