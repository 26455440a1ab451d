#pragma once

#include "app/data/Records.h"

class TStream;

/// The ids of a work kind's print templates, in their order.
std::vector<int> DBLoadWorkKindReports(int wk_id);
/// A stream receives the stored report at its position and is left at the end.
CDBReportTemplate DBLoadReportTemplate(int rpt_id, TStream* report = nullptr);

/// The ids of a work kind's e-mail templates, by subject.
std::vector<int> DBLoadWorkKindMails(int wk_id);
CDBMailTemplate DBLoadMailTemplate(int mail_id);
