/*
 * Stands between a client and the test server and breaks or silences their link at a chosen
 * moment. A thread of its own accepts one client at a time in Serve and passes the traffic in
 * Relay. What the client sends is read packet by packet, so that commands can be recognised, while
 * answers pass as raw bytes. Tests steer it from their own thread through flags, and through a
 * silence text guarded by FSilenceMutex.
 */
#include "support/database/CuttingProxy.h"

#include "support/database/TestServer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace {

sockaddr_in Loopback(int port)
{
    return {AF_INET, htons(uint16_t(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

bool Receive(int socket, char* bytes, ssize_t count)
{
    return count == 0 || recv(socket, bytes, count, MSG_WAITALL) == count;
}

// The count may come straight from recv, so 0 for a closed link and -1 for a failure both end the
// relaying. MSG_NOSIGNAL keeps a vanished peer from killing the process with SIGPIPE.
bool Send(int socket, const char* bytes, ssize_t count)
{
    return count > 0 && send(socket, bytes, count, MSG_NOSIGNAL) == count;
}

} // namespace

CCuttingProxy::CCuttingProxy(int serverPort) : FServerPort(serverPort), FListener(socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // Port 0 lets the system pick a free one, which getsockname then writes into the address.
    if (bind(FListener, generic, size) || listen(FListener, 1) || getsockname(FListener, generic, &size))
        throw std::runtime_error("the proxy cannot listen");
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Serve(); });
}

CCuttingProxy::~CCuttingProxy()
{
    // Wakes the thread from accept or poll. The descriptor is closed only after the join, as the
    // thread uses it until then.
    shutdown(FListener, SHUT_RDWR);
    FThread.join();
    close(FListener);
}

void CCuttingProxy::GoAway()
{
    // Set before the link is broken, so a client that reconnects at once is turned away in Serve.
    FAway = true;
    if (const int client = FClient; client >= 0)
        shutdown(client, SHUT_RDWR);
}

void CCuttingProxy::SilenceAt(const QByteArray& text, bool freeze)
{
    const std::lock_guard lock(FSilenceMutex);
    FSilenceText = text.toLower();
    FFreeze = freeze;
    FSilenceArmed = !text.isEmpty();
    // Without a text there is nothing to wait for, and the silence begins at once.
    if (text.isEmpty()) {
        FSilent = true;
        if (freeze)
            CTestServer::Instance().Freeze();
        else
            FHolding = true;
    }
}

void CCuttingProxy::Speak()
{
    const std::lock_guard lock(FSilenceMutex);
    FSilenceArmed = false;
    if (FSilent && FFreeze)
        CTestServer::Instance().Thaw();
    // Relay sees this on its next pass, after 20 ms at the latest if nothing moves, and sends the
    // packet it held.
    FHolding = false;
}

void CCuttingProxy::Serve()
{
    for (int client; (client = accept(FListener, nullptr, nullptr)) >= 0;) {
        const int server = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        for (const int side : {client, server})
            setsockopt(side, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        const sockaddr_in address = Loopback(FServerPort);
        FClient = client;
        if (!FAway && connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            Relay(client, server);
        // Cleared before the close, after which the system may give the number to another socket.
        FClient = -1;
        close(server);
        close(client);
    }
}

void CCuttingProxy::Relay(int client, int server)
{
    // The listener is watched only for being shut down.
    pollfd sides[] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {FListener, 0, 0}};
    constexpr int listenMs = 20;
    FHeld.clear();
    for (;;) {
        // While the link is held, nothing passes, but a client that gives up is seen.
        const bool holding = FHolding;
        if (const QByteArray held = holding ? QByteArray() : std::exchange(FHeld, {});
            !held.isEmpty() && !Send(server, held.constData(), held.size()))
            return;
        // POLLRDHUP reports a peer that hung up but not waiting data, which under POLLIN would end
        // the held link.
        sides[0].events = sides[1].events = holding ? POLLRDHUP : POLLIN;
        if (poll(sides, std::size(sides), listenMs) < 0 || sides[2].revents)
            return;
        if (holding && (sides[0].revents || sides[1].revents))
            return;
        if (sides[0].revents && !RelayPacket(client, server))
            return;
        char answer[65536];
        if (sides[1].revents && !Send(client, answer, recv(server, answer, sizeof answer, 0)))
            return;
    }
}

bool CCuttingProxy::FallsSilentAt(const QByteArray& command)
{
    const std::lock_guard lock(FSilenceMutex);
    if (!FSilenceArmed || !command.toLower().contains(FSilenceText))
        return false;
    // Disarmed by the first match, so a repeated command passes.
    FSilenceArmed = false;
    FSilent = true;
    if (FFreeze)
        CTestServer::Instance().Freeze();
    else
        FHolding = true;
    return true;
}

/// A packet is three bytes of length, a sequence number, which is 0 when it starts a command, and the content.
bool CCuttingProxy::RelayPacket(int client, int server)
{
    constexpr int headerSize = 4;
    QByteArray packet(headerSize, 0);
    if (!Receive(client, packet.data(), headerSize))
        return false;
    // The lowest byte comes first: 7, 1, 0 make 7 + 256 = 263. Without uchar, a byte above 127
    // could turn negative.
    const int length = uchar(packet[0]) | uchar(packet[1]) << 8 | uchar(packet[2]) << 16;
    packet.resize(headerSize + length);
    if (!Receive(client, packet.data() + headerSize, length))
        return false;

    // Skips the header and the command byte. Only the bare word matches, in any case: "COMMIT"
    // does, "commit;" does not.
    const bool commit = packet.mid(headerSize + 1).toLower() == "commit";
    if (packet[3] == 0 && FallsSilentAt(packet.mid(headerSize + 1))) {
        // A held packet waits in FHeld with the link open; with a frozen server it is sent on and
        // stays unanswered.
        if (FHolding) {
            FHeld = packet;
            return true;
        }
    }
    // With FCommandsLeft at 3, two commands pass and the third is dropped; at 0 nothing is
    // counted. A dropped command never reaches the server.
    const bool dropped =
        packet[3] == 0 && ((FCommandsLeft > 0 && --FCommandsLeft == 0) || (commit && FCutAtCommit.exchange(false)));
    if (!dropped && !Send(server, packet.data(), packet.size()))
        return false;
    const bool unanswered = commit && FCutAfterCommit.exchange(false);
    // The first byte of the answer shows that the server has dealt with the commit, yet the client
    // loses its link without learning so.
    if (unanswered)
        Receive(server, packet.data(), 1);
    if (dropped || unanswered)
        FCut = true;
    return !dropped && !unanswered;
}
