#pragma once

#include <array>
#include <cstdint>

/// The codes of ITU-T T.4 and T.6.

struct CCcittCode {
    uint16_t Bits = 0, Length = 0;

    constexpr CCcittCode() = default;
    /// From its binary digits.
    constexpr CCcittCode(const char* digits)
    {
        for (; digits[Length]; ++Length)
            Bits = Bits << 1 | (digits[Length] == '1');
    }
};

constexpr CCcittCode CcittEol = "000000000001";
constexpr CCcittCode CcittPass = "0001", CcittHorizontal = "001", CcittExtension = "0000001";
/// The most by which a vertical mode moves a change to either side.
constexpr int CcittVerticalReach = 3;
constexpr CCcittCode CcittVertical[] = {"0000010", "000010", "010", "1", "011", "000011", "0000011"};

/// Shorter runs have a terminating code; its multiples up to the longest have a make-up code.
constexpr int CcittMakeUpUnit = 64, CcittLongestMakeUp = 2560;

/// The run lengths of one colour.
struct CCcittRunTable {
    static constexpr int LongestCode = 13;

    /// What the input begins with. A length of 0 means that it is no code.
    struct CMatch {
        uint16_t Length : 4 = 0;
        uint16_t Run : 12 = 0;
    };

    std::array<CCcittCode, CcittMakeUpUnit> Terminating;
    std::array<CCcittCode, CcittLongestMakeUp / CcittMakeUpUnit + 1> MakeUp; ///< by run / 64
    std::array<CMatch, 1 << LongestCode> Matches;                            ///< by the next bits of the input
};

/// White, then black.
extern const std::array<CCcittRunTable, 2> CcittRunTables;

enum TCcittMode : uint8_t { cmNone, cmVertical, cmHorizontal, cmPass, cmExtension };

struct CCcittModeMatch {
    TCcittMode Mode = cmNone;
    uint8_t Length = 0;
    int16_t Shift = 0; ///< of a vertical mode
};

constexpr int CcittLongestModeCode = 7;
/// By the next bits of the input.
extern const std::array<CCcittModeMatch, 1 << CcittLongestModeCode> CcittModeMatches;
