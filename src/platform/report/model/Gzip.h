#pragma once

#include <QByteArray>

bool IsGzip(const QByteArray& bytes);
QByteArray Gzip(const QByteArray& bytes);
/// Raises `EReportError` for damaged data, and for more than `limit` bytes.
QByteArray Gunzip(const QByteArray& packed, qsizetype limit);
