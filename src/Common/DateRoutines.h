#pragma once

#include "platform/runtime/DateTime.h"

#include <QString>

/// 0 for a month outside 1-12.
int DaysInMonth(int month, int year);

/// Both cut the day down to the new month's length; DateAddMonths drops the time of day.
void AddMonthsYMD(int& year, int& month, int& day, int months);
TDateTime DateAddMonths(TDateTime date, int months);

/// "січня" for 1, through Localize; empty for a month outside 1-12.
QString MonthNameGenitive(int month);

/// Such as "05 березня 2024 р.".
QString DateToLongText(TDateTime date);
