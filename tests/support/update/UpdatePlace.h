#pragma once

#include "support/main/ServerProcess.h"

#include <QMap>

/// Files by their relative names.
using TFileTree = QMap<QString, QByteArray>;

void WriteFileTree(const QString& folder, const TFileTree& files);
TFileTree ReadFileTree(const QString& folder);

/// A web server on loopback, filled by the project's own publishing tool.
class CUpdatePlace : public CServerProcess {
public:
    CUpdatePlace();

    void Publish(const QString& version, const TFileTree& files, bool stable = false) const;
    QString Address() const { return QString("http://127.0.0.1:%1").arg(Port); }
    /// Such as "versions.txt" or "1_000_001/Morvek.z".
    QString PathOf(const QString& published) const { return Folder.filePath("place/Morvek/" + published); }

    /// While on, requests for packed files get no answer.
    void Hold(bool on) const;
    /// A line for each request that contains the text: how many were open, the path, and the proxy or "direct".
    QStringList Requests(const QString& text = {}) const;
};
