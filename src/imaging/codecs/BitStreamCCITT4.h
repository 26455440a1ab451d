#pragma once

#include "imaging/codecs/BitStreamCCITT.h"

/// Group 4: each row is coded against the one above it, the first of a portion against a white one.
class TBitStreamCCITT4 : public TBitStreamCCITT {
public:
    explicit TBitStreamCCITT4(const TkuvImageInfo& info) : TBitStreamCCITT(info), FReference(FSamplesPerRow) {}

    void ReadLine(uint8_t* row, int count, int skip) override;
    void FinishReadPortion(bool whole, int64_t end) override;
    void WriteLine(const uint8_t* row, int count, int pad) override;
    void FinishWritePortion(bool b_all_writed) override;

protected:
    void InpPosChanged() override;

private:
    CCcittModeMatch ReadMode();
    bool TakeEndOfBlock();

    CRowChanges FReference;
};
