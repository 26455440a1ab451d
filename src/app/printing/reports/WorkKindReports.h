#pragma once

#include "app/data/Records.h"

class CValueProcessor;
class TfrxReport;

/// Clears the report and loads a stored template into it; false when that is missing or empty. One that cannot be
/// read raises with its name and the place of the fault.
bool LoadReportTemplate(int rpt_id, TfrxReport& report);
/// Null when there is none.
const CDBReportTemplate* FindReportTemplate(const std::vector<CDBReportTemplate>& templates, int rpt_id);

/// The global script followed by the work kind's, for `EvaluateScriptExpression`.
QString LoadWorkKindScript(int wk_id);

/// One copy of a template.
struct CReportRow {
    int64_t Code; ///< the template's id × 1000 + the copy's index from 0
    QString Caption;
};

struct CPassCounts {
    int Prepared = 0;
    int Failed = 0;  ///< the engine has shown why
    int Missing = 0; ///< the stored template is missing or empty
};

/// The print templates of a work kind, as one document sees them.
class CWorkKindReports {
public:
    /// The processor must outlive the object.
    CWorkKindReports(int wk_id, CValueProcessor& processor);

    bool HasTemplates() const { return !FTemplates.empty(); }
    /// Evaluates the templates' copy counts; raises what such an expression raises.
    std::vector<CReportRow> ListRows() const;

    /// Replaces the report's pages with those of the chosen rows. A template with all its copies chosen is prepared
    /// once, with its page variable at -1; any other once for each chosen copy, with that copy's index.
    CPassCounts Prepare(const std::vector<int64_t>& chosenCodes, TfrxReport& report) const;

private:
    int CountCopies(const CDBReportTemplate& reportTemplate) const;
    std::vector<int> ListPasses(const CDBReportTemplate& reportTemplate, const std::vector<int64_t>& chosenCodes) const;
    bool PreparePass(const CDBReportTemplate& reportTemplate, int copy, TfrxReport& report) const;

    CValueProcessor& FProcessor;
    QString FScriptText;
    std::vector<CDBReportTemplate> FTemplates;
};
