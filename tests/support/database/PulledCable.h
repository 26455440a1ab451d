#pragma once

#include <QString>
#include <cstdint>

/// Drops every packet between the test server and one of its connections, as a pulled cable or a dead network does:
/// neither end is told, and neither end's system answers the other's probes any more. Other connections, and the
/// server's own client, go on as before. Made with nftables, in a network that the suite has of its own: its name ends
/// in "OnPrivateNetwork", and CTest runs it under scripts/with-private-network, which needs no root. Every failure
/// raises, and says why.
class CPulledCable {
public:
    /// `connectionId` is the server's number for a link over TCP, of this process or another.
    explicit CPulledCable(std::int64_t connectionId);
    /// Raises at once where no cable could be pulled, before a test starts what would have to wait for its end.
    static void ExpectPullable();
    /// Plugs the cable back in.
    ~CPulledCable();
    CPulledCable(const CPulledCable&) = delete;
    CPulledCable& operator=(const CPulledCable&) = delete;

private:
    QString FTable;
};
