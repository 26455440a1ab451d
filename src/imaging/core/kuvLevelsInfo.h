#pragma once

#include "imaging/core/kuvSharedBuffer.h"

#include <span>

/// The values of one sample that show as darkest and lightest, and the curve between them.
struct CSampleLevels {
    uint32_t Min = 0, Max = 255;
    float Gamma = 1;

    bool operator==(const CSampleLevels&) const = default;
};

using TLevelsSpan = std::span<const CSampleLevels>;

/// The display levels of each sample of a pixel; empty for none.
class TkuvMinMaxLevelsInfo : public TkuvSharedBufferRW {
public:
    TkuvMinMaxLevelsInfo() = default;
    TkuvMinMaxLevelsInfo(int samples, int bits) { AssignDefault(samples, bits); }
    TkuvMinMaxLevelsInfo(int samples, const CSampleLevels& levels) { Assign(samples, levels); }
    TkuvMinMaxLevelsInfo(int samples, const uint32_t* minimums, const uint32_t* maximums, const float* gammas)
    {
        Assign(samples, minimums, maximums, gammas);
    }

    /// Room for up to 255 samples, whose values are set afterwards.
    void Create(int samples);
    /// These three set the additional gamma to 1; missing gammas are 1 too.
    void AssignDefault(int samples, int bits);
    void Assign(int samples, const CSampleLevels& levels);
    void Assign(int samples, const uint32_t* minimums, const uint32_t* maximums, const float* gammas);

    int GetSamplesPerPixel() const { return IsEmpty() ? 0 : *GetPtr(); }
    CSampleLevels GetSample(int index) const;
    void SetSample(int index, const CSampleLevels& levels);
    std::vector<CSampleLevels> GetSamples() const;

    /// A factor of every sample's gamma. These three raise on empty levels.
    float GetAdditionalGamma() const;
    void SetAdditionalGamma(float gamma);
    /// Multiplies the samples' own gammas.
    void ApplyGamma(float factor);

    /// Whether they are there and change nothing.
    bool IsIdent(int bits) const;
    bool IsValid(int bits) const;

private:
    size_t Position(int column, int index) const { return 1 + 4 * (column * GetSamplesPerPixel() + index); }
};
