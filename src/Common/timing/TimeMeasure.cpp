#include "Common/timing/TimeMeasure.h"

#include "Common/timing/PerformanceCounter.h"
#include "platform/runtime/Numbers.h"
#include "platform/system/Machine.h"

#include <QElapsedTimer>

namespace {

constexpr int MegaTickShift = 20;

double TickDuration = 0;

std::vector<TPerformanceCounter>& Channels()
{
    static std::vector<TPerformanceCounter> channels(TM_DefaultChannelCount);
    return channels;
}

/// The one channel, or none.
std::span<TPerformanceCounter> Existing(int channel)
{
    const bool exists = channel >= 0 && channel < std::ssize(Channels());
    return exists ? std::span(Channels()).subspan(channel, 1) : std::span<TPerformanceCounter>();
}

/// The channels that a reader's number stands for, all stopped at once.
std::span<TPerformanceCounter> Stopped(int channel)
{
    const auto counters = channel < 0 ? std::span(Channels()) : Existing(channel);
    std::ranges::for_each(counters, &TPerformanceCounter::End);
    return counters;
}

QByteArray Listed(int channel, const std::function<QByteArray(TPerformanceCounter&)>& textOf)
{
    QByteArrayList texts;
    for (TPerformanceCounter& counter : Stopped(channel))
        texts << textOf(counter);
    return texts.isEmpty() ? "0" : texts.join(", ");
}

/// Keeps the processor at its working speed for a few milliseconds.
void BusyLoop()
{
    volatile float sum = 1;
    volatile std::uint32_t state = 1;
    for (int i = 0; i < 1'000'000; ++i) {
        sum = sum / 3 + float(i) + 1;
        state = (state * 69069 + 1) ^ i;
    }
}

} // namespace

void TM_Init(int count)
{
    Channels() = std::vector<TPerformanceCounter>(count > 0 ? count : Channels().size());
}

void TM_ClearAll()
{
    std::ranges::for_each(Channels(), &TPerformanceCounter::Clear);
}

void TM_Clear(int channel)
{
    std::ranges::for_each(Existing(channel), &TPerformanceCounter::Clear);
}

void TM_Begin(int channel)
{
    TM_Clear(channel);
    TM_Next(channel);
}

void TM_Next(int channel)
{
    std::ranges::for_each(Existing(channel), &TPerformanceCounter::StartNext);
}

void TM_End(int channel)
{
    std::ranges::for_each(Existing(channel), &TPerformanceCounter::End);
}

int TM_GetTicks(int channel)
{
    std::uint64_t sum = 0;
    for (TPerformanceCounter& counter : Stopped(channel))
        sum += counter.GetTicks() >> MegaTickShift;
    return int(sum);
}

QByteArray TM_GetTicksStr(int channel)
{
    return Listed(channel,
                  [](auto& counter) { return QByteArray::number(qint64(counter.GetTicks() >> MegaTickShift)); });
}

QByteArray TM_GetPreciseTicksStr(int channel)
{
    const auto counters = Existing(channel);
    if (counters.empty())
        return {};
    const double megaTicks = std::ldexp(double(counters.front().GetTicks()), -MegaTickShift);
    return FloatToStr(std::trunc(megaTicks * 1000) / 1000).toLatin1();
}

double TM_GetSeconds(int channel)
{
    double sum = 0;
    for (TPerformanceCounter& counter : Stopped(channel))
        sum += counter.GetSeconds();
    return sum;
}

QByteArray TM_GetSecondsStr(int channel)
{
    return Listed(channel, [](auto& counter) { return FormatSecondsText(counter.GetSeconds()); });
}

QByteArray TM_AllSecondsStr()
{
    QByteArray lines;
    int number = 0;
    for (TPerformanceCounter& counter : Stopped(-1)) {
        if (counter.GetTicks() != 0)
            lines += QByteArray::number(number) + ':' + QByteArray::number(counter.GetSeconds(), 'g', 4) + '\n';
        ++number;
    }
    return lines;
}

QByteArray FormatSecondsText(double seconds)
{
    if (!(seconds >= 1))
        return QByteArray::number(seconds, 'g', 4);
    return QByteArray::number(seconds, 'f', seconds >= 1000 ? 0 : seconds >= 100 ? 1 : seconds >= 10 ? 2 : 3);
}

double TM_GetTickDuration()
{
    TM_InitBusyProcessorFrequency(false);
    return TickDuration;
}

void TM_InitBusyProcessorFrequency(bool force)
{
    if (TickDuration != 0 && !force)
        return;
    QElapsedTimer clock;
    clock.start();
    const std::uint64_t start = ReadProcessorTicks();
    BusyLoop();
    const std::uint64_t ticks = ReadProcessorTicks() - start;
    TickDuration = clock.nsecsElapsed() * 1e-9 / ticks;
}
