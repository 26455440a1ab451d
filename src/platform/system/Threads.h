#pragma once

/// Called first on a thread that the program starts to work beside the one that made it. A new thread begins on its
/// maker's processor, and a busy one keeps it: the maker then waits for its turn until the scheduler moves one of them,
/// some milliseconds at start-up even with other processors idle. Sleeping for a moment lets the thread wake up on a
/// free processor instead.
void LeaveMakersProcessor();
