#pragma once

#include <thread>

/// Fills Qt's font database on a thread of its own while the program makes its first windows. The first text that a
/// window measures would otherwise wait there while the system's font configuration, some dozens of files, and the
/// font caches are read. The database is shared by all threads and guarded by Qt; a window that measures a text
/// sooner waits for the filling to end. Needs the application object, and waits for the thread when destroyed.
class CFontDatabaseLoader {
public:
    CFontDatabaseLoader();
    ~CFontDatabaseLoader();
    CFontDatabaseLoader(const CFontDatabaseLoader&) = delete;
    CFontDatabaseLoader& operator=(const CFontDatabaseLoader&) = delete;

private:
    std::thread FThread;
};
