#pragma once

#include <thread>

/// Reads the system's font configuration on a thread of its own while the program makes its first windows. Qt's font
/// database reads the same shared configuration when a text is first measured, and would otherwise wait there for
/// dozens of configuration files and font caches. Waits for the thread when destroyed.
class CFontConfigurationLoader {
public:
    CFontConfigurationLoader();
    ~CFontConfigurationLoader();
    CFontConfigurationLoader(const CFontConfigurationLoader&) = delete;
    CFontConfigurationLoader& operator=(const CFontConfigurationLoader&) = delete;

private:
    std::thread FThread;
};
