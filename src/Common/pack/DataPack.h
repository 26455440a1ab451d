#pragma once

#include "platform/runtime/DateTime.h"

#include <QByteArray>
#include <QString>
#include <vector>

/// The program's own pack: the executable's name with the extension ".dtpz".
QString DataPackFileName();

/// The whole content of an entry, such as "AppSmallLogo.bmp"; raises when it is missing or damaged.
QByteArray ReadPackEntry(const QString& packFile, const QString& name, int tag = 0);

struct CPackEntry {
    QString Name;
    int Tag = 0;
    QByteArray Content;
    TDateTime Date = Now();
};

/// Both put a complete pack in place of the file, or raise and leave it as it was.
void WritePack(const QString& packFile, int dataVersion, const std::vector<CPackEntry>& entries);
/// Adds an entry to an existing pack, or replaces the one of that name and tag.
void ReplacePackEntry(const QString& packFile, const QString& name, int tag, const QByteArray& content);
