/*
 * Turns a work kind's templates into rows to choose from, and the chosen rows into prepared pages.
 * `ListRows` evaluates each template's copy count and packs template id and copy index into one
 * code; `Prepare` unpacks the codes, counts again and runs the passes. Templates and script text
 * are read once in the constructor, while the template contents are loaded anew for each pass. All
 * evaluations and passes share the caller's processor.
 */
#include "app/printing/reports/WorkKindReports.h"

#include "Common/VariantRoutines.h"
#include "app/data/Caches.h"
#include "app/data/DBSysDefines.h"
#include "app/data/DBTemplates.h"
#include "app/printing/values/ScriptExpression.h"
#include "app/printing/values/ValueProcessor.h"
#include "platform/report/Report.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"

namespace {

// Also the factor of the row codes, so a copy index must stay within 0 to 999. Template 12 with
// copy index 2 gives 12002, which splits back into 12 and 2.
constexpr int MostCopies = 1000;
constexpr int AllCopies = -1;

} // namespace

bool LoadReportTemplate(int rpt_id, TfrxReport& report)
{
    TMemoryStream stored;
    const CDBReportTemplate reportTemplate = DBLoadReportTemplate(rpt_id, &stored);
    // Cleared before the test, so that a missing template does not leave the previous one in the
    // report.
    report.Clear();
    if (!reportTemplate.IsLoaded() || stored.GetSize() == 0)
        return false;
    stored.SetPosition(0);
    try {
        report.LoadFromStream(stored);
    } catch (const EReportError& error) {
        throw EReportError(reportTemplate.rpt_name + '\n' + error.Message);
    }
    if (report.Name.isEmpty())
        report.Name = reportTemplate.rpt_name;
    return true;
}

const CDBReportTemplate* FindReportTemplate(const std::vector<CDBReportTemplate>& templates, int rpt_id)
{
    const auto found = std::ranges::find(templates, rpt_id, &CDBReportTemplate::rpt_id);
    // The pointer leads into the vector and holds only while that is not changed.
    return found == templates.end() ? nullptr : &*found;
}

QString LoadWorkKindScript(int wk_id)
{
    return DBGetSysDefineBlobAsWideString("GLOBAL_DOC_SCRIPT", false) + "\r\n" +
           FindWorkKind(WorkKinds, wk_id).wk_script + "\r\nbegin end.\r\n";
}

CWorkKindReports::CWorkKindReports(int wk_id, CValueProcessor& processor)
    : FProcessor(processor), FScriptText(LoadWorkKindScript(wk_id))
{
    for (const int rpt_id : DBLoadWorkKindReports(wk_id))
        FTemplates.push_back(DBLoadReportTemplate(rpt_id));
}

int CWorkKindReports::CountCopies(const CDBReportTemplate& reportTemplate) const
{
    // A blank expression gives Null and so one copy. The upper limit keeps the codes of
    // neighbouring templates apart; zero and negative counts pass through and yield no rows.
    const Variant count = EvaluateScriptExpression(reportTemplate.rpt_count_expr, &FProcessor, FScriptText);
    return std::min(VariantToIntDef(count, 1), MostCopies);
}

std::vector<CReportRow> CWorkKindReports::ListRows() const
{
    std::vector<CReportRow> rows;
    for (const CDBReportTemplate& reportTemplate : FTemplates) {
        const int count = CountCopies(reportTemplate);
        for (int copy = 0; copy < count; ++copy)
            rows.push_back({int64_t{reportTemplate.rpt_id} * MostCopies + copy,
                            reportTemplate.rpt_name + (count > 1 ? QString(" %1").arg(copy + 1) : QString())});
    }
    return rows;
}

std::vector<int> CWorkKindReports::ListPasses(const CDBReportTemplate& reportTemplate,
                                              const std::vector<int64_t>& chosenCodes) const
{
    // Evaluated again and not remembered from `ListRows`, so the result may differ from the number
    // of rows that were offered.
    const int count = CountCopies(reportTemplate);
    if (count < 1)
        return {};
    std::vector<int> copies;
    for (const int64_t code : chosenCodes)
        if (code / MostCopies == reportTemplate.rpt_id)
            copies.push_back(int(code % MostCopies));
    // With a count of 3, indexes 0, 1 and 2 give the single pass -1, while 0 and 2 give two
    // passes. A template with one copy therefore runs with -1 and not with 0.
    return std::ssize(copies) == count ? std::vector{AllCopies} : copies;
}

bool CWorkKindReports::PreparePass(const CDBReportTemplate& reportTemplate, int copy, TfrxReport& report) const
{
    FProcessor.AttachToReport(&report, true);
    // Detaches on an exception too, so the report is not left with callbacks into the processor.
    const CScopeExit detach([&] { FProcessor.DetachFromReport(&report, true); });
    if (!reportTemplate.rpt_page_variable.isEmpty())
        FProcessor.SetVariable(reportTemplate.rpt_page_variable, copy);
    // `false` keeps the pages of earlier passes, which is how several templates end up in one
    // output.
    return report.PrepareReport(false);
}

CPassCounts CWorkKindReports::Prepare(const std::vector<int64_t>& chosenCodes, TfrxReport& report) const
{
    report.PreviewPages.clear();
    CPassCounts counts;
    std::set<int> done;
    for (const int64_t code : chosenCodes) {
        const CDBReportTemplate* reportTemplate = FindReportTemplate(FTemplates, int(code / MostCopies));
        // The first chosen row of a template handles all its chosen copies, so its later rows are
        // skipped.
        if (!reportTemplate || done.contains(reportTemplate->rpt_id))
            continue;
        // A count below one passes over this row only; the template's next chosen row asks for the count again.
        const std::vector<int> passes = ListPasses(*reportTemplate, chosenCodes);
        if (passes.empty())
            continue;
        done.insert(reportTemplate->rpt_id);
        for (const int copy : passes)
            if (LoadReportTemplate(reportTemplate->rpt_id, report))
                ++(PreparePass(*reportTemplate, copy, report) ? counts.Prepared : counts.Failed);
            else
                ++counts.Missing;
    }
    // Drops the last template. The caller reads `PreviewPages` after this, so the prepared pages
    // must outlast the clearing.
    report.Clear();
    return counts;
}
