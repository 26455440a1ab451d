#pragma once

#include <thread>

/// Reads the system's font configuration and font caches on a thread of its own while the application object is
/// being made, so that Qt finds them read when it fills its font database. Made before the application object; waits
/// for the thread when destroyed.
class CFontConfigLoader {
public:
    CFontConfigLoader();

private:
    std::jthread FThread;
};

/// Fills Qt's font database, and the list of fonts that stand in for what the application's font lacks, on a thread
/// of its own while the program makes its first windows. The first text that a window measures would otherwise wait
/// there while the fonts are listed and matched. The database is shared by all threads and
/// guarded by Qt; a window that measures a text sooner waits for the filling to end. Needs the application object,
/// and waits for the thread when destroyed.
class CFontDatabaseLoader {
public:
    CFontDatabaseLoader();

private:
    std::jthread FThread;
};
