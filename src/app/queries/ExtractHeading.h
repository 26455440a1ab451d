#pragma once

#include <QString>

/// The line under a query's caption in an export or a chart, which tells where the figures come from and today's
/// date. The source's name may be empty.
QString ExtractHeading(const QString& sourceName);
