#pragma once

#include <QByteArray>
#include <QString>

/// The program's own pack: the executable's name with the extension ".dtpz".
QString DataPackFileName();

/// The whole content of an entry, such as "AppSmallLogo.bmp"; raises when it is missing or damaged.
QByteArray ReadPackEntry(const QString& packFile, const QString& name, int tag = 0);
/// Adds an entry or replaces the one of that name and tag. The pack is rewritten beside itself and renamed.
void ReplacePackEntry(const QString& packFile, const QString& name, int tag, const QByteArray& content);
