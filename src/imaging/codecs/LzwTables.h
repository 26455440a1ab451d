#pragma once

#include <cstdint>
#include <vector>

/// How many codes are in use and how wide they are, as a reader counts them: its table lags one entry behind the
/// writer's.
struct CLzwCodeSpace {
    static constexpr int WidestCode = 12, MostCodes = 1 << WidestCode;

    /// With `earlyChange` the codes widen one code before they must.
    CLzwCodeSpace(int literalBits, bool earlyChange)
        : Clear(1 << literalBits), End(Clear + 1), FFirstWidth(literalBits + 1), FEarly(earlyChange)
    {
        Reset();
    }

    /// The first code after a reset makes no entry, so it is given the end code's.
    void Reset()
    {
        Next = End;
        Width = FFirstWidth;
    }
    bool IsFull() const { return Next == MostCodes; }
    /// Counts the entry that a data code brings.
    void Advance()
    {
        if (++Next + FEarly >= 1 << Width && Width < WidestCode)
            ++Width;
    }
    bool HasJustWidened() const { return Next + FEarly == 1 << (Width - 1); }
    /// The next code at which `Advance` widens the codes.
    int WidenAt() const { return Width < WidestCode ? (1 << Width) - FEarly : MostCodes + 1; }

    int Clear, End, Next, Width;

private:
    int FFirstWidth, FEarly;
};

/// The writer's table: which code stands for a known string and one more byte.
class CLzwDictionary {
public:
    void Clear() { FSlots.assign(SlotCount, 0); }

    /// The slot of that string; it holds the code, or 0 until `Add` is called for it.
    uint32_t& Find(int prefix, uint8_t byte)
    {
        const uint32_t key = prefix << 8 | byte;
        uint32_t index = key * 0x9E3779B1 >> (32 - SlotBits);
        while (FSlots[index] != 0 && FSlots[index] >> CodeBits != key)
            index = (index + 1) % SlotCount;
        return FSlots[index];
    }
    static int CodeIn(uint32_t slot) { return slot % (1 << CodeBits); }
    static void Add(uint32_t& slot, int prefix, uint8_t byte, int code)
    {
        slot = uint32_t(prefix << 8 | byte) << CodeBits | code;
    }

private:
    static constexpr int CodeBits = CLzwCodeSpace::WidestCode, SlotBits = CodeBits + 2, SlotCount = 1 << SlotBits;

    std::vector<uint32_t> FSlots;
};
