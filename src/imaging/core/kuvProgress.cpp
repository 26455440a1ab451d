/*
 * Maps nested shares of a long operation onto one percentage. A share holds its start and end as
 * fractions of the whole, so a report needs no look at its parents. The counter takes its mask
 * from GetStepMask once and then reports when the masked bits of its count are zero.
 */
#include "imaging/core/kuvProgress.h"

TkuvGraphicProgress::TkuvGraphicProgress(TGraphic& graphic, double start, double end)
    : TkuvGraphicProgress(&graphic, graphic.OnProgress, start, end)
{
}

TkuvGraphicProgress::TkuvGraphicProgress(TGraphic* graphic, TProgressEvent handler, double start, double end)
    : FGraphic(graphic), FHandler(std::move(handler)), FStart(start), FEnd(end)
{
}

// Half of a parent that covers 0.5 to 1, given as 0.5 to 1, becomes 0.75 to 1 of the whole.
TkuvGraphicProgress::TkuvGraphicProgress(const TkuvGraphicProgress& parent, double start, double end)
    : TkuvGraphicProgress(parent.FGraphic, parent.FHandler, parent.FStart + parent.GetSpan() * start,
                          parent.FStart + parent.GetSpan() * end)
{
}

TkuvGraphicProgress TkuvGraphicProgress::ForItem(int64_t index, int64_t count) const
{
    return count > 0 ? TkuvGraphicProgress(*this, double(index) / count, double(index + 1) / count) : *this;
}

void TkuvGraphicProgress::Progress(double fraction, const QString& message) const
{
    if (FHandler)
        FHandler(FGraphic, psRunning, int((FStart + GetSpan() * fraction) * 100 + 0.5), false, {}, message);
}

void TkuvGraphicProgress::Progress(int64_t position, int64_t minimum, int64_t maximum, const QString& message) const
{
    Progress(maximum != minimum ? double(position - minimum) / (maximum - minimum) : 1, message);
}

int TkuvGraphicProgress::GetStep(int64_t count) const
{
    // For 10000 items in half of the operation this is 10000 * 0.002 / 0.5 = 40; GetStepMask turns
    // that into 31, a report at every 32nd item.
    return GetSpan() > 0 && count >= 0 ? int(std::clamp<double>(count * 0.002 / GetSpan(), 1, 1 << 28)) : 1;
}

int TkuvGraphicProgress::GetStepMask(int64_t count) const
{
    return std::bit_floor(unsigned(GetStep(count))) - 1;
}

TkuvGraphicProgressCounter::TkuvGraphicProgressCounter(TkuvGraphicProgress progress, int64_t total, QString message)
    : FProgress(std::move(progress)), FMask(FProgress.GetStepMask(total)), FTotal(total), FMessage(std::move(message))
{
}
