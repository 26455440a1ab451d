#pragma once

#include "imaging/codecs/BitStreamCCITT.h"

/// One-dimensional group 3: each row is an end-of-line code and its runs.
class TBitStreamCCITT3 : public TBitStreamCCITT {
public:
    explicit TBitStreamCCITT3(const TkuvImageInfo& info) : TBitStreamCCITT(info), FFillBits(info.Options & tioFillBits)
    {
    }

    void ReadLine(uint8_t* row, int count, int skip) override;
    void WriteLine(const uint8_t* row, int count, int pad) override;

private:
    int EolLength(int bitsIntoByte) const;

    const bool FFillBits;
};
