/*
 * Builds, while compiling, the lookup tables for CCITT fax coding from codes written as strings of
 * binary digits. The run tables serve both directions: an encoder finds the code by run length, a
 * decoder finds code length and run by using the next bits of the input as an index. For the
 * latter each code is entered under every index that begins with it, so one lookup decodes a code
 * without a walk bit by bit. The mode table is made in the same way. A run length isn't stored
 * with its code but follows from the position in the list, so the order of the lists matters.
 */
#include "imaging/codecs/Ccitt_tables.h"

#include <span>

namespace {

/// The runs 0 to 63, then 64 to 1728 in steps of 64.
constexpr CCcittCode WhiteCodes[] = {
    "00110101",  "000111",    "0111",      "1000",      "1011",      "1100",      "1110",      "1111",      "10011",
    "10100",     "00111",     "01000",     "001000",    "000011",    "110100",    "110101",    "101010",    "101011",
    "0100111",   "0001100",   "0001000",   "0010111",   "0000011",   "0000100",   "0101000",   "0101011",   "0010011",
    "0100100",   "0011000",   "00000010",  "00000011",  "00011010",  "00011011",  "00010010",  "00010011",  "00010100",
    "00010101",  "00010110",  "00010111",  "00101000",  "00101001",  "00101010",  "00101011",  "00101100",  "00101101",
    "00000100",  "00000101",  "00001010",  "00001011",  "01010010",  "01010011",  "01010100",  "01010101",  "00100100",
    "00100101",  "01011000",  "01011001",  "01011010",  "01011011",  "01001010",  "01001011",  "00110010",  "00110011",
    "00110100",  "11011",     "10010",     "010111",    "0110111",   "00110110",  "00110111",  "01100100",  "01100101",
    "01101000",  "01100111",  "011001100", "011001101", "011010010", "011010011", "011010100", "011010101", "011010110",
    "011010111", "011011000", "011011001", "011011010", "011011011", "010011000", "010011001", "010011010", "011000",
    "010011011"};
// Position decides the run here as it does for white: the first code is run 0, \"010\" is run 1,
// \"11\" is run 2, and the 65th, \"0000001111\", is run 64. Leaving one out or adding one would
// shift the run of each code behind it, the shared extended codes included.
constexpr CCcittCode BlackCodes[] = {"0000110111",
                                     "010",
                                     "11",
                                     "10",
                                     "011",
                                     "0011",
                                     "0010",
                                     "00011",
                                     "000101",
                                     "000100",
                                     "0000100",
                                     "0000101",
                                     "0000111",
                                     "00000100",
                                     "00000111",
                                     "000011000",
                                     "0000010111",
                                     "0000011000",
                                     "0000001000",
                                     "00001100111",
                                     "00001101000",
                                     "00001101100",
                                     "00000110111",
                                     "00000101000",
                                     "00000010111",
                                     "00000011000",
                                     "000011001010",
                                     "000011001011",
                                     "000011001100",
                                     "000011001101",
                                     "000001101000",
                                     "000001101001",
                                     "000001101010",
                                     "000001101011",
                                     "000011010010",
                                     "000011010011",
                                     "000011010100",
                                     "000011010101",
                                     "000011010110",
                                     "000011010111",
                                     "000001101100",
                                     "000001101101",
                                     "000011011010",
                                     "000011011011",
                                     "000001010100",
                                     "000001010101",
                                     "000001010110",
                                     "000001010111",
                                     "000001100100",
                                     "000001100101",
                                     "000001010010",
                                     "000001010011",
                                     "000000100100",
                                     "000000110111",
                                     "000000111000",
                                     "000000100111",
                                     "000000101000",
                                     "000001011000",
                                     "000001011001",
                                     "000000101011",
                                     "000000101100",
                                     "000001011010",
                                     "000001100110",
                                     "000001100111",
                                     "0000001111",
                                     "000011001000",
                                     "000011001001",
                                     "000001011011",
                                     "000000110011",
                                     "000000110100",
                                     "000000110101",
                                     "0000001101100",
                                     "0000001101101",
                                     "0000001001010",
                                     "0000001001011",
                                     "0000001001100",
                                     "0000001001101",
                                     "0000001110010",
                                     "0000001110011",
                                     "0000001110100",
                                     "0000001110101",
                                     "0000001110110",
                                     "0000001110111",
                                     "0000001010010",
                                     "0000001010011",
                                     "0000001010100",
                                     "0000001010101",
                                     "0000001011010",
                                     "0000001011011",
                                     "0000001100100",
                                     "0000001100101"};
/// 1792 to 2560, for both colours.
constexpr CCcittCode ExtendedMakeUpCodes[] = {
    "00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011", "000000010100", "000000010101",
    "000000010110", "000000010111", "000000011100", "000000011101", "000000011110", "000000011111"};

/// Sets every entry whose index of `indexBits` bits begins with the code.
template <class Table, class Match>
constexpr void Enter(Table& table, int indexBits, CCcittCode code, Match match)
{
    // The bits behind the code are free and belong to whatever follows it in the input. The black
    // code \"11\" in a 13-bit index leaves 11 free bits, so it fills the 2048 entries from 6144 to
    // 8191. A code longer than the index would make the shift negative, which fails to compile in
    // a constant.
    const int freeBits = indexBits - code.Length;
    // No code of a table is the beginning of another, so the ranges don't overlap and the order of
    // entering makes no difference.
    for (int rest = 0; rest < 1 << freeBits; ++rest)
        table[code.Bits << freeBits | rest] = match;
}

// Joins the codes of one colour with the extended ones, which must come second: the own list ends
// at 1728, and the next step of 64 gives 1792, the first extended run.
constexpr CCcittRunTable MakeRunTable(std::span<const CCcittCode> ownCodes)
{
    // Entries that no code reaches keep a Length of 0. The end-of-line code isn't entered, so
    // input that begins with it, index 2 or 3, finds no match here and has to be recognised
    // separately.
    CCcittRunTable table{};
    uint16_t run = 0;
    for (const auto codes : {ownCodes, std::span<const CCcittCode>(ExtendedMakeUpCodes)})
        for (const CCcittCode code : codes) {
            (run < CcittMakeUpUnit ? table.Terminating[run] : table.MakeUp[run / CcittMakeUpUnit]) = code;
            // The bit-fields of CMatch are wide enough: the longest code has 13 bits and 4 bits
            // hold up to 15, the longest run is 2560 and 12 bits hold up to 4095.
            Enter(table.Matches, table.LongestCode, code, CCcittRunTable::CMatch{code.Length, run});
            // Counts 0, 1, 2 up to 63, then 64, 128 and on to 2560. MakeUp is indexed by run / 64,
            // so its entry 0 is never set; runs below 64 have their codes in Terminating.
            run += run < CcittMakeUpUnit ? 1 : CcittMakeUpUnit;
        }
    return table;
}

constexpr auto MakeModeMatches()
{
    // The codes below cover every 7-bit index but 0, which stays cmNone. Seven zero bits are thus
    // no mode, and an end-of-line code, which starts with eleven zeros, ends up there.
    std::array<CCcittModeMatch, 1 << CcittLongestModeCode> matches{};
    // The shift matters only for vertical modes; the others leave it 0. The pass code \"0001\"
    // leaves 3 free bits and fills the entries 8 to 15.
    const auto enter = [&](CCcittCode code, TCcittMode mode, int16_t shift = 0) {
        Enter(matches, CcittLongestModeCode, code, CCcittModeMatch{mode, uint8_t(code.Length), shift});
    };
    enter(CcittPass, cmPass);
    enter(CcittHorizontal, cmHorizontal);
    enter(CcittExtension, cmExtension);
    // Moves the range -3 to 3 onto the indexes 0 to 6 of CcittVertical. Negative shifts are to the
    // left: -1 is \"010\" and 1 is \"011\". Shift 0 is the single digit \"1\" and takes the upper
    // half of the table, 64 to 127.
    for (int shift = -CcittVerticalReach; shift <= CcittVerticalReach; ++shift)
        enter(CcittVertical[shift + CcittVerticalReach], cmVertical, shift);
    return matches;
}

} // namespace

// White is element 0 and black element 1. With constinit the tables are ready before any code
// runs, so initialisers in other source files may use them.
constinit const std::array<CCcittRunTable, 2> CcittRunTables{MakeRunTable(WhiteCodes), MakeRunTable(BlackCodes)};
// Indexed by the next 7 bits of input, the first of them being the highest.
constinit const std::array<CCcittModeMatch, 1 << CcittLongestModeCode> CcittModeMatches = MakeModeMatches();
