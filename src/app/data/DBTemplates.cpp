/*
 * Reads a work kind's print and e-mail templates in two steps: a query gives the ids in display
 * order, then a template is loaded by its id.
 */
#include "app/data/DBTemplates.h"

#include "app/data/Sql.h"

std::vector<int> DBLoadWorkKindReports(int wk_id)
{
    // Ids break ties, so templates with an equal wkr_rpt_order keep one order.
    return DBSelectInts(
        "select wkr_rpt_id from work_kind_reports where wkr_wk_id=:wk_id order by wkr_rpt_order, wkr_rpt_id",
        {{"wk_id", wk_id}});
}

CDBReportTemplate DBLoadReportTemplate(int rpt_id, TStream* report)
{
    return DBLoadRecord<CDBReportTemplate>(rpt_id, "rpt_template", report);
}

std::vector<int> DBLoadWorkKindMails(int wk_id)
{
    return DBSelectInts("select mail_id from work_kind_mails join mail_templates on mail_id=wkm_mail_id "
                        "where wkm_wk_id=:wk_id order by mail_subject, mail_id",
                        {{"wk_id", wk_id}});
}

CDBMailTemplate DBLoadMailTemplate(int mail_id)
{
    return DBLoadRecord<CDBMailTemplate>(mail_id);
}
