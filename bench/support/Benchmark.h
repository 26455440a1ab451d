#pragma once

#include <functional>
#include <stdexcept>

/// Runs ours and the reference in turn, so that a busy machine slows both alike, and prints the ratio of their
/// median times. Returns the program's exit code: 0 when the ratio is within the limit.
/// `prepare` runs, untimed, before each round.
int CompareTimes(const char* name, double limit, const std::function<void()>& ours,
                 const std::function<void()>& reference, int rounds = 7, const std::function<void()>& prepare = {});

/// Stops the benchmark when its work went wrong: a time taken over broken work would mean nothing.
inline void Check(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}
