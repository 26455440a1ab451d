#pragma once

#include "support/main/Testing.h"

#include <QTemporaryDir>

/// A server on a loopback port with a folder of its own. It ends with the object, or with the test program.
class CServerProcess {
public:
    explicit CServerProcess(int port = FreePort()) : Port(port) {}
    ~CServerProcess();

    /// Returns once the port takes connections; throws, with the server's output, when it never does.
    void Start(const QString& program, const QStringList& arguments);

    const int Port;
    const QTemporaryDir Folder;

private:
    int FProcess = 0;
};
