#pragma once

#include <QString>

struct CMailAddress {
    QString Name;
    QString Address; ///< bare, with its domain in ASCII; empty for a blank field

    /// Reads "Name <address>" or a bare address. Raises `ENetworkError` for an address with a character that could
    /// end a command or a header.
    static CMailAddress Parse(const QString& field);
};
