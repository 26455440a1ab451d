#pragma once

#include <QString>
#include <cstdint>

/// Drops every packet between the test server and one of its connections, as a pulled cable or a dead network does:
/// neither end is told, and neither end's system answers the other's probes any more. Other connections, and the
/// server's own client, go on as before. Made with nftables, which needs root.
class CPulledCable {
public:
    /// `connectionId` is the server's number for a link over TCP, of this process or another.
    explicit CPulledCable(std::int64_t connectionId);
    /// Plugs the cable back in.
    ~CPulledCable();
    CPulledCable(const CPulledCable&) = delete;
    CPulledCable& operator=(const CPulledCable&) = delete;

private:
    QString FTable;
};
