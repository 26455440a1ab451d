#include "Common/timing/PerformanceCounter.h"

#include "Common/timing/TimeMeasure.h"
#include "platform/system/Machine.h"

TPerformanceCounter::TPerformanceCounter(const QString& name) : FName(name)
{
    if (TPerformanceCounters* counters = PerformanceCounters())
        FRegistryIndex = counters->Add(this);
}

TPerformanceCounter::~TPerformanceCounter()
{
    if (FRegistryIndex >= 0 && PerformanceCounters())
        PerformanceCounters()->Remove(FRegistryIndex);
}

void TPerformanceCounter::Clear()
{
    FStart = FTicks = FIntervals = 0;
}

void TPerformanceCounter::StartNext()
{
    FStart = ReadProcessorTicks();
}

void TPerformanceCounter::End()
{
    if (!IsStarted())
        return;
    FTicks += ReadProcessorTicks() - std::exchange(FStart, 0);
    ++FIntervals;
}

std::uint64_t TPerformanceCounter::GetTicks()
{
    End();
    return FTicks;
}

double TPerformanceCounter::GetSeconds()
{
    // Ended first, or the calibration would count as part of the interval.
    const std::uint64_t ticks = GetTicks();
    return ticks * TM_GetTickDuration();
}

int TPerformanceCounters::Add(TPerformanceCounter* counter)
{
    FSlots.push_back(counter);
    return GetCount() - 1;
}

void TPerformanceCounters::Remove(int index)
{
    if (GetElements(index))
        FSlots[index] = nullptr;
}

void TPerformanceCounters::ClearAll()
{
    for (TPerformanceCounter* counter : FSlots) {
        if (counter)
            counter->Clear();
    }
}

TPerformanceCounter* TPerformanceCounters::GetElements(int index) const
{
    return index >= 0 && index < GetCount() ? FSlots[index] : nullptr;
}

TPerformanceCounters* PerformanceCounters()
{
    static bool destroyed = false;
    static struct CRegistry : TPerformanceCounters {
        ~CRegistry() { destroyed = true; }
    } registry;
    return destroyed ? nullptr : &registry;
}
