#include "support/Benchmark.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <vector>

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
    return times[times.size() / 2];
}

} // namespace

int CompareTimes(const char* name, double limit, const std::function<void()>& ours,
                 const std::function<void()>& reference, int rounds, const std::function<void()>& prepare)
{
    std::vector<double> ourTimes, referenceTimes;
    for (int round = 0; round < rounds; ++round) {
        if (prepare)
            prepare();
        ourTimes.push_back(Milliseconds(ours));
        referenceTimes.push_back(Milliseconds(reference));
    }
    const double ourTime = Median(ourTimes), referenceTime = Median(referenceTimes);
    const double ratio = ourTime / referenceTime;
    std::cout << std::fixed << std::setprecision(2) << name << " ratio " << ratio << " limit " << limit << " (ours "
              << ourTime << " ms, reference " << referenceTime << " ms)" << std::endl;
    return ratio <= limit ? 0 : 1;
}
