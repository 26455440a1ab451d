#pragma once

#include "platform/graphics/Graphic.h"

/// Reports one share of a long operation through a graphic's progress handler. Without a handler it does nothing, so
/// `{}` stands for "no progress".
class TkuvGraphicProgress {
public:
    TkuvGraphicProgress() = default;
    /// Through the graphic's own `OnProgress`.
    explicit TkuvGraphicProgress(TGraphic& graphic, double start = 0, double end = 1);
    TkuvGraphicProgress(TGraphic* graphic, TProgressEvent handler, double start = 0, double end = 1);
    /// A part of the parent's share, given in fractions of it.
    TkuvGraphicProgress(const TkuvGraphicProgress& parent, double start, double end);
    /// The share of item `index` among `count` equal ones.
    TkuvGraphicProgress ForItem(int64_t index, int64_t count) const;

    bool IsActive() const { return bool(FHandler); }
    double GetSpan() const { return FEnd - FStart; }
    void Clear() { *this = {}; }

    void Progress(double fraction, const QString& message) const;
    /// An empty range counts as complete.
    void Progress(int64_t position, int64_t minimum, int64_t maximum, const QString& message) const;

    /// How many of `count` items make 1/500 of the whole operation.
    int GetStep(int64_t count) const;
    /// The step rounded down to a power of two, less 1.
    int GetStepMask(int64_t count) const;

private:
    TGraphic* FGraphic = nullptr;
    TProgressEvent FHandler;
    double FStart = 0, FEnd = 1;
};

/// Counts the items of a loop and reports now and then.
class TkuvGraphicProgressCounter {
public:
    TkuvGraphicProgressCounter(TkuvGraphicProgress progress, int64_t total, QString message);

    void Advance()
    {
        if ((FCounter & FMask) == 0 && FProgress.IsActive())
            FProgress.Progress(FCounter, 0, FTotal, FMessage);
        ++FCounter;
    }

private:
    TkuvGraphicProgress FProgress;
    int64_t FMask, FCounter = 0, FTotal;
    QString FMessage;
};
