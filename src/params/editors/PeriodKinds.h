#pragma once

#include "platform/runtime/DateTime.h"

#include <QStringList>

/// A span of dates. That of a month, quarter or year ends on the first day after it.
struct CPeriod {
    /// "dd.mm.yyyy&dd.mm.yyyy", or one date for both bounds. Any other text gives today.
    static CPeriod Parse(const QString& text);
    QString ToText() const;

    TDateTime Start, End;
};

/// The kinds of period by index: the twelve months, the four quarters, then one, two and three years. The groups are
/// parted by rows with an empty caption.
QStringList PeriodKindCaptions();

CPeriod PeriodOfKind(int kind, int year);

/// The shortest kind that covers the period in its first year; beyond the list for more than three years.
int KindOfPeriod(const CPeriod& period);
