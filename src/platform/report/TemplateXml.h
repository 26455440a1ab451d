#pragma once

#include "platform/report/model/PreparedPage.h"

/// Adds the template's properties and objects to an empty report. Raises `EReportError` with line and column.
void ReadTemplate(const QByteArray& bytes, TfrxComponent& report);

/// A packed template that has no expressions and prints as exactly these pages.
QByteArray WritePreparedPages(const TfrxPreviewPages& pages);
