/*
 * Ties a template, its script and its prepared pages together. Loading fills the template,
 * preparing runs a short-lived engine over it and collects the pages, and preview, printing and
 * export then work from the report. While the engine runs, FEngine points to it, and expressions
 * are computed there.
 */
#include "platform/report/Report.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/TemplateXml.h"
#include "platform/report/engine/Engine.h"
#include "platform/report/output/ExportFilter.h"
#include "platform/report/output/Printing.h"
#include "platform/report/preview/PreviewForm.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

const TfrxClass& TfrxReport::Class()
{
    static const TfrxClass info{
        "TfrxReport",
        &TfrxComponent::Class(),
        {Published("ScriptText", &TfrxReport::ScriptText), Published("Copies", &TfrxReport::Copies),
         Published("EngineOptions.DoublePass", &TfrxReport::EngineOptions, &TfrxEngineOptions::DoublePass)}};
    return info;
}

TfrxReport::TfrxReport()
{
    Script.ExtendedCharset = true;
    Script.AddRTTI();
}

bool TfrxReport::Accepts(const TfrxComponent& child) const
{
    return dynamic_cast<const TfrxReportPage*>(&child);
}

void TfrxReport::Clear()
{
    // Resets what a template can set. SilentMode is not among it and stays as it was.
    RemoveObjects();
    Name = OnBeforePrint = ScriptText = {};
    Visible = true;
    Copies = 1;
    EngineOptions.DoublePass = false;
}

void TfrxReport::LoadFromStream(TStream& stream)
{
    Clear();
    // Clears the half-read template if reading throws; Dismiss is reached only after a complete
    // read.
    CScopeExit dropFragment([this] { Clear(); });
    ReadTemplate(stream.ReadToEnd(), *this);
    dropFragment.Dismiss();
}

bool TfrxReport::PrepareReport(bool clearLastReport)
{
    Errors.clear();
    QString place;
    try {
        CReportEngine engine(*this);
        const CScopedValue running(FEngine, &engine);
        // Declared last, so destroyed first: while an exception unwinds, the place is noted before
        // the engine is gone, and the handler below can still use it.
        const CScopeExit notePlace([&] { place = engine.DescribePlace(); });
        TfrxPreviewPages pages = engine.Run();
        // The old pages are touched only once Run has succeeded.
        if (clearLastReport)
            PreviewPages.clear();
        std::ranges::move(pages, std::back_inserter(PreviewPages));
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        ReportError(TranslateMessage("The report cannot be prepared") + ".\n" + place + '\n' + MessageOf(error));
        return false;
    }
}

void TfrxReport::ReportError(const QString& message)
{
    Errors.append(message);
    if (EngineOptions.SilentMode == simReThrow)
        throw;
    if (EngineOptions.SilentMode == simMessageBoxes)
        ShowMessageBox(message, MB_OK | MB_ICONERROR, TranslateMessage);
}

Variant TfrxReport::Calc(const QString& expression)
{
    // FEngine is set only inside PrepareReport; at other times the script alone answers.
    return FEngine ? FEngine->Calc(expression) : Script.Calculate(expression);
}

TDataSet& TfrxReport::GetDataSet(const QString& name) const
{
    for (const TfrxDBDataset& dataSet : DataSets)
        if (dataSet.DataSet && SameText(dataSet.UserName, name))
            return *dataSet.DataSet;
    throw EReportError(TranslateMessage("The report has no dataset \"%1\"").arg(name));
}

TField& TfrxReport::GetField(const QString& dataSetName, const QString& fieldName) const
{
    if (TField* field = GetDataSet(dataSetName).FindField(fieldName))
        return *field;
    throw EReportError(TranslateMessage("The dataset \"%1\" has no field \"%2\"").arg(dataSetName, fieldName));
}

void TfrxReport::ShowPreparedReport()
{
    TfrxPreviewForm(*this, QApplication::activeWindow()).exec();
}

bool TfrxReport::Print()
{
    return AskAndPrint(*this);
}

bool TfrxReport::Export(TfrxCustomExportFilter& filter)
{
    return filter.Run(*this);
}
