#pragma once

/// Whether the main thread is inside a wait for the database server. The wait runs the event loop so that the windows
/// are painted, and with it timers and queued calls: while this is true they must not begin anything that could talk
/// to the server, but skip their turn or come back later. Main thread only.
bool IsWaitingForServer();

/// Marks the main thread as waiting for the server while it lives.
class CWaitingForServer {
public:
    CWaitingForServer();
    ~CWaitingForServer();
    CWaitingForServer(const CWaitingForServer&) = delete;
    CWaitingForServer& operator=(const CWaitingForServer&) = delete;
};
