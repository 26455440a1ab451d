#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

/// A reference that ours is held against. The first of a benchmark's references keeps the benchmark's own name;
/// each further one prints a line named `NAME/Name`.
struct CReference {
    std::string Name;
    double Limit;
    std::function<void()> Work;
};

/// Runs ours and each reference in turn, so that a busy machine slows all alike, and prints the ratio of ours to
/// each reference's median time. Rounds alternate which side goes first. Returns the program's exit code: 0 when
/// every ratio is within its limit. `prepare` runs, untimed, before each round.
int CompareTimes(const char* name, const std::function<void()>& ours, const std::vector<CReference>& references,
                 int rounds = 7, const std::function<void()>& prepare = {});

/// The same with a single reference.
int CompareTimes(const char* name, double limit, const std::function<void()>& ours,
                 const std::function<void()>& reference, int rounds = 7, const std::function<void()>& prepare = {});

/// Keeps this process, and the processes and threads that it starts from now on, on the processor that it runs on
/// now, so that ours and the references are timed on the same one: on a shared host, one processor may run the same
/// work twice as fast as another for as long as a run lasts, and a process mostly stays on the one where it started.
/// For benchmarks whose work runs on one thread.
void KeepToOneProcessor();

/// Stops the benchmark when its work went wrong: a time taken over broken work would mean nothing.
inline void Check(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}
