/*
 * Splits RTF from front to back by cutting tokens off the unread rest, without copying. Tokens are
 * therefore valid only as long as the source bytes live.
 */
#include "platform/richtext/RtfLexer.h"

#include <charconv>

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string_view CRtfLexer::Take(size_t count)
{
    const std::string_view taken = FRest.substr(0, count);
    FRest.remove_prefix(taken.size());
    return taken;
}

CRtfToken CRtfLexer::Next()
{
    // The lengths are given because a zero byte would otherwise end the strings early.
    static constexpr std::string_view Ignored("\r\n\0", 3), Special("\\{}\r\n\0", 6);
    Take(FRest.find_first_not_of(Ignored));
    if (FRest.empty())
        return {};
    // Without a special character the length is npos, and the whole rest is text.
    if (const size_t length = FRest.find_first_of(Special); length != 0)
        return {CRtfToken::Text, Take(length)};
    const char special = Take(1).front();
    if (special == '\\')
        return ReadControl();
    return {special == '{' ? CRtfToken::GroupStart : CRtfToken::GroupEnd};
}

CRtfToken CRtfLexer::ReadControl()
{
    const size_t letters = std::find_if_not(FRest.begin(), FRest.end(), IsLetter) - FRest.begin();
    if (letters == 0) {
        const std::string_view symbol = Take(1);
        if (symbol != "'")
            return {CRtfToken::Word, symbol};
        uint8_t byte = '?';
        const std::string_view digits = FRest.substr(0, 2);
        // Reads up to two hex digits: `\'e9` gives 233. Without a digit nothing is consumed and
        // the question mark stays.
        Take(std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr - digits.data());
        return {CRtfToken::EscapedByte, {}, byte};
    }

    // Braces evaluate from left to right, so the name is taken before its number is read.
    const CRtfToken word{CRtfToken::Word, Take(letters), ReadNumber()};
    // One space belongs to the word; further ones are text.
    if (FRest.starts_with(' '))
        Take(1);
    // Raw data may contain braces and backslashes, so it is taken by length before anything can
    // read them as tokens.
    if (word.Bytes == "bin")
        return {CRtfToken::Binary, Take(std::max(0, word.Parameter.value_or(0)))};
    return word;
}

std::optional<int> CRtfLexer::ReadNumber()
{
    int number = 0;
    const auto [end, error] = std::from_chars(FRest.data(), FRest.data() + FRest.size(), number);
    Take(end - FRest.data());
    // A number too large for an int is consumed, but counts as absent.
    return error == std::errc() ? std::optional(number) : std::nullopt;
}

void CRtfLexer::SkipGroup()
{
    // Counting tokens instead of characters keeps escaped braces and binary data out of the depth.
    for (size_t depth = 1; depth > 0;) {
        const CRtfToken::TKind kind = Next().Kind;
        if (kind == CRtfToken::End)
            return;
        depth += (kind == CRtfToken::GroupStart) - (kind == CRtfToken::GroupEnd);
    }
}
