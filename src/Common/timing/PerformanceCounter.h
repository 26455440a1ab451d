#pragma once

#include <QString>
#include <cstdint>
#include <vector>

/// Adds up intervals in processor ticks. For one thread at a time.
class TPerformanceCounter {
public:
    TPerformanceCounter() = default;
    /// A named counter is listed in PerformanceCounters() while it lives.
    explicit TPerformanceCounter(const QString& name);
    TPerformanceCounter(const TPerformanceCounter&) = delete;
    TPerformanceCounter& operator=(const TPerformanceCounter&) = delete;
    ~TPerformanceCounter();

    void Clear();
    void StartNext();
    /// Does nothing unless an interval is running.
    void End();
    bool IsStarted() const { return FStart != 0; }

    /// Both end a running interval.
    std::uint64_t GetTicks();
    double GetSeconds();
    std::uint64_t GetIntervalCount() const { return FIntervals; }
    const QString& GetName() const { return FName; }

private:
    std::uint64_t FStart = 0;
    std::uint64_t FTicks = 0;
    std::uint64_t FIntervals = 0;
    QString FName;
    int FRegistryIndex = -1;
};

/// Counters in numbered slots, which are emptied but never reused.
class TPerformanceCounters {
public:
    int Add(TPerformanceCounter* counter);
    void Remove(int index);
    void ClearAll();
    int GetCount() const { return int(FSlots.size()); }
    /// Null for an empty slot or a bad index.
    TPerformanceCounter* GetElements(int index) const;

private:
    std::vector<TPerformanceCounter*> FSlots;
};

/// The named counters; null once the program is ending.
TPerformanceCounters* PerformanceCounters();

/// Ends the counter's running interval when the scope is left.
class TPerformanceCounterLocalGuard {
public:
    explicit TPerformanceCounterLocalGuard(TPerformanceCounter& counter) : FCounter(counter) {}
    TPerformanceCounterLocalGuard(const TPerformanceCounterLocalGuard&) = delete;
    TPerformanceCounterLocalGuard& operator=(const TPerformanceCounterLocalGuard&) = delete;
    ~TPerformanceCounterLocalGuard() { FCounter.End(); }

private:
    TPerformanceCounter& FCounter;
};
