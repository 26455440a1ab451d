/*
 * Sleeps briefly, so that the scheduler places the calling thread anew.
 */
#include "platform/system/Threads.h"

#include <chrono>
#include <thread>

void LeaveMakersProcessor()
{
    std::this_thread::sleep_for(std::chrono::microseconds(100));
}
