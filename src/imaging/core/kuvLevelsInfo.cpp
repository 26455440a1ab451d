/*
 * Keeps the levels in one shared byte block: a count byte, a column each of minimums, maximums and
 * gammas with four bytes an entry, and last the additional gamma. Create sizes the block and has
 * to come before the other setters, because positions are computed from the count byte. Reads
 * leave the bytes shared, while writes go through SetValueAt, which first makes them this holder's
 * own.
 */
#include "imaging/core/kuvLevelsInfo.h"

#include "imaging/core/kuvErrors.h"

namespace {

// The order is the layout, since Position multiplies it by the sample count. With 3 samples the
// maximum of sample 1 lies at 1 + 4 * (1 * 3 + 1) = 17, and the additional gamma at 37, the last 4
// of 41 bytes.
enum TColumn { Minimums, Maximums, Gammas, AdditionalGamma };

uint32_t LargestSample(int bits)
{
    // The shift needs 64 bits for a depth of 32, which gives 0xFFFFFFFF; 8 gives 255.
    return (uint64_t(1) << std::clamp(bits, 0, 32)) - 1;
}

} // namespace

void TkuvMinMaxLevelsInfo::Create(int samples)
{
    kuvRequire(samples >= 0 && samples <= 255, "tifeSampleMinMaxBadCnt");
    CreateBuffer(samples > 0 ? 12 * samples + 5 : 0);
    if (samples > 0) {
        // The count goes in first, as SetAdditionalGamma finds its place through it.
        SetValueAt<uint8_t>(0, samples);
        SetAdditionalGamma(1);
    }
}

void TkuvMinMaxLevelsInfo::AssignDefault(int samples, int bits)
{
    Assign(samples, {0, LargestSample(bits), 1});
}

void TkuvMinMaxLevelsInfo::Assign(int samples, const CSampleLevels& levels)
{
    Create(samples);
    for (int i = 0; i < samples; ++i)
        SetSample(i, levels);
}

void TkuvMinMaxLevelsInfo::Assign(int samples, const uint32_t* minimums, const uint32_t* maximums, const float* gammas)
{
    Create(samples);
    for (int i = 0; i < samples; ++i)
        SetSample(i, {minimums[i], maximums[i], gammas ? gammas[i] : 1});
}

CSampleLevels TkuvMinMaxLevelsInfo::GetSample(int index) const
{
    CheckListIndex(index, GetSamplesPerPixel());
    return {ValueAt<uint32_t>(Position(Minimums, index)), ValueAt<uint32_t>(Position(Maximums, index)),
            ValueAt<float>(Position(Gammas, index))};
}

void TkuvMinMaxLevelsInfo::SetSample(int index, const CSampleLevels& levels)
{
    CheckListIndex(index, GetSamplesPerPixel());
    SetValueAt(Position(Minimums, index), levels.Min);
    SetValueAt(Position(Maximums, index), levels.Max);
    SetValueAt(Position(Gammas, index), levels.Gamma);
}

std::vector<CSampleLevels> TkuvMinMaxLevelsInfo::GetSamples() const
{
    std::vector<CSampleLevels> samples;
    for (int i = 0; i < GetSamplesPerPixel(); ++i)
        samples.push_back(GetSample(i));
    return samples;
}

float TkuvMinMaxLevelsInfo::GetAdditionalGamma() const
{
    kuvRequire(!IsEmpty(), "Can't get additional gamma from empty min/max info");
    return ValueAt<float>(Position(AdditionalGamma, 0));
}

void TkuvMinMaxLevelsInfo::SetAdditionalGamma(float gamma)
{
    kuvRequire(!IsEmpty(), "Can't set additional gamma to empty min/max info");
    SetValueAt(Position(AdditionalGamma, 0), gamma);
}

void TkuvMinMaxLevelsInfo::ApplyGamma(float factor)
{
    kuvRequire(!IsEmpty(), "Can't apply gamma to empty min/max info");
    // A factor of 1 skips the loop, so shared bytes are not copied for nothing.
    for (int i = 0; factor != 1 && i < GetSamplesPerPixel(); ++i)
        SetValueAt(Position(Gammas, i), GetSample(i).Gamma * factor);
}

bool TkuvMinMaxLevelsInfo::IsIdent(int bits) const
{
    return !IsEmpty() && *this == TkuvMinMaxLevelsInfo(GetSamplesPerPixel(), bits);
}

bool TkuvMinMaxLevelsInfo::IsValid(int bits) const
{
    // The negated test also rejects a gamma that is not a number. Empty levels are valid.
    for (const CSampleLevels& sample : GetSamples())
        if (!(sample.Min < sample.Max && sample.Max <= LargestSample(bits) && sample.Gamma > 0))
            return false;
    return IsEmpty() || GetAdditionalGamma() > 0;
}
