#pragma once

#include <atomic>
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

private:
    void Serve();
    void Relay(int client, int server);
    bool RelayPacket(int client, int server);

    const int FServerPort;
    int FListener = -1;
    int FPort = 0;
    std::atomic<int> FCommandsLeft = 0;
    std::atomic<bool> FCutAfterCommit = false;
    std::atomic<bool> FCutAtCommit = false;
    std::atomic<bool> FCut = false;
    std::atomic<bool> FAway = false;
    std::atomic<int> FClient = -1;
    std::thread FThread;
};
