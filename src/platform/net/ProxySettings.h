#pragma once

#include <QString>

/// An HTTP proxy; without a server there is none.
struct CProxySettings {
    QString Server;
    int Port = 0;
    QString User;
    QString Password;
};
