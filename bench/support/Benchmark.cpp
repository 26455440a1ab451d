/*
 * Times two or more pieces of work in alternating rounds and judges them by the ratio of their
 * medians. Each round adds one time to ours and one to every reference, so all medians rest on
 * equally many samples. A ratio above its limit turns the exit code to 1.
 */
#include "support/Benchmark.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sched.h>

namespace {

double Milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // With 7 times this is the fourth; with an even number, the upper of the middle two. There
    // must be at least one time, so `rounds` has to be positive.
    return times[times.size() / 2];
}

std::string LineName(const char* name, const CReference& reference)
{
    return reference.Name.empty() ? std::string(name) : std::string(name) + "/" + reference.Name;
}

} // namespace

int CompareTimes(const char* name, const std::function<void()>& ours, const std::vector<CReference>& references,
                 int rounds, const std::function<void()>& prepare)
{
    std::vector<double> ourTimes;
    std::vector<std::vector<double>> referenceTimes(references.size());
    const auto runReferences = [&] {
        for (size_t index = 0; index < references.size(); ++index)
            referenceTimes[index].push_back(Milliseconds(references[index].Work));
    };
    for (int round = 0; round < rounds; ++round) {
        if (prepare)
            prepare();
        // Ours goes first in rounds 0, 2, 4 and so on, so neither side always profits from caches
        // that the other has warmed.
        const bool oursFirst = round % 2 == 0;
        if (!oursFirst)
            runReferences();
        ourTimes.push_back(Milliseconds(ours));
        if (oursFirst)
            runReferences();
    }
    const double ourTime = Median(ourTimes);
    int status = 0;
    for (size_t index = 0; index < references.size(); ++index) {
        const double referenceTime = Median(referenceTimes[index]);
        // Ours at 30 ms against 20 ms gives 1.50, which fails a limit of 1.20.
        const double ratio = ourTime / referenceTime;
        std::cout << std::fixed << std::setprecision(2) << LineName(name, references[index]) << " ratio " << ratio
                  << " limit " << references[index].Limit << " (ours " << ourTime << " ms, reference " << referenceTime
                  << " ms)" << std::endl;
        // The loop goes on after a failure, so every reference still gets its line.
        if (ratio > references[index].Limit)
            status = 1;
    }
    return status;
}

void KeepToOneProcessor()
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(sched_getcpu(), &processors);
    // The 0 means the calling thread; what it starts later inherits the setting. A failure only
    // warns, since the times can still be taken.
    if (sched_setaffinity(0, sizeof processors, &processors) != 0)
        std::cerr << "Cannot keep to one processor: the times may come from processors of different speeds"
                  << std::endl;
}

int CompareTimes(const char* name, double limit, const std::function<void()>& ours,
                 const std::function<void()>& reference, int rounds, const std::function<void()>& prepare)
{
    return CompareTimes(name, ours, {{"", limit, reference}}, rounds, prepare);
}
