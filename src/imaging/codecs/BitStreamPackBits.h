#pragma once

#include "imaging/codecs/BitStreamCustom.h"

/// Runs of equal bytes and literal stretches; a packet never spans two rows. Data that ends early is no error.
class TBitStreamPackBits : public TBitStreamCustom {
public:
    using TBitStreamCustom::TBitStreamCustom;

    bool IsBitSizeSatisfy(bool forWrite) const override;
    void ReadLine(uint8_t* row, int count, int skip) override;
    void WriteLine(const uint8_t* row, int count, int pad) override;

private:
    int UnpackBufferedPackets(uint8_t* dest, int room);
    int UnpackPacket(uint8_t* dest, int room);
    void PutPacket(const uint8_t* bytes, int length, bool literal);
};
