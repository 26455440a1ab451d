#pragma once

#include <QByteArray>
#include <atomic>
#include <mutex>
#include <thread>

/// Stands between the program and the database server, serves one connection at a time, and breaks it on demand.
class CCuttingProxy {
public:
    explicit CCuttingProxy(int serverPort);
    ~CCuttingProxy();

    int GetPort() const { return FPort; }
    /// That command from now on, counted from 1, never reaches the server.
    void CutAtCommand(int number) { FCommandsLeft = number; }
    /// The server carries the next commit out, and its answer is lost.
    void CutAfterCommit() { FCutAfterCommit = true; }
    /// The next commit never reaches the server.
    void CutAtCommit() { FCutAtCommit = true; }
    /// The server goes out of reach: the connection breaks, and no new one gets through until ComeBack.
    void GoAway();
    void ComeBack() { FAway = false; }
    /// Whether a connection has been broken since the last call.
    bool TakeCut() { return FCut.exchange(false); }
    /// The link falls silent at the next command that contains `text` (in any case), or at once when it is empty,
    /// until Speak(). With `freeze` the server's process is stopped just before the command reaches it
    /// (CTestServer::Freeze); otherwise the proxy holds that command and everything after it, in both directions.
    void SilenceAt(const QByteArray& text, bool freeze);
    void Speak();
    /// Whether the link has fallen silent since SilenceAt.
    bool IsSilent() const { return FSilent; }

private:
    void Serve();
    void Relay(int client, int server);
    bool RelayPacket(int client, int server);
    /// Whether the link falls silent at this command, as SilenceAt asked; it does so then.
    bool FallsSilentAt(const QByteArray& command);

    const int FServerPort;
    int FListener = -1;
    int FPort = 0;
    std::atomic<int> FCommandsLeft = 0;
    std::atomic<bool> FCutAfterCommit = false;
    std::atomic<bool> FCutAtCommit = false;
    std::atomic<bool> FCut = false;
    std::atomic<bool> FAway = false;
    std::atomic<int> FClient = -1;
    std::mutex FSilenceMutex;
    QByteArray FSilenceText;
    bool FSilenceArmed = false;
    bool FFreeze = false;
    std::atomic<bool> FSilent = false;
    std::atomic<bool> FHolding = false;
    /// The command that the proxy holds, sent on Speak().
    QByteArray FHeld;
    std::thread FThread;
};
