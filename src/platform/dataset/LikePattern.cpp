/*
 * Matches texts against patterns with wildcards, optionally ignoring case. The constructor folds
 * the pattern and reduces it to a form that the matching relies on. Matches folds the text as it
 * goes, while MatchesFolded expects it folded already and can use a plain search.
 */
#include "platform/dataset/LikePattern.h"

namespace {

constexpr char16_t AnyRun = u'%';
constexpr char16_t AnyCharacter = u'_';

// One entry per UTF-16 unit, built on the first call and kept, so folding a character is a single
// lookup.
const char16_t* CaseFolding()
{
    static const std::vector<char16_t> folding = [] {
        std::vector<char16_t> table(0x10000);
        for (size_t code = 0; code < table.size(); ++code)
            table[code] = QChar(char16_t(code)).toCaseFolded().unicode();
        return table;
    }();
    return folding.data();
}

std::optional<std::u16string> InfixOf(const std::u16string& pattern)
{
    if (pattern.size() < 2 || !pattern.starts_with(AnyRun) || !pattern.ends_with(AnyRun))
        return std::nullopt;
    std::u16string infix = pattern.substr(1, pattern.size() - 2);
    if (infix.find_first_of(u"%_") != std::u16string::npos)
        return std::nullopt;
    return infix;
}

} // namespace

CLikePattern::CLikePattern(const QString& pattern, bool ignoreCase) : FFolding(ignoreCase ? CaseFolding() : nullptr)
{
    for (const QChar character : pattern) {
        // Runs of "%" shrink to one. MatchesWith needs this: what follows a "%" is searched for as
        // a literal unless it is "_", and only one trailing "%" is allowed for at the end.
        if (character != AnyRun || !FPattern.ends_with(AnyRun))
            FPattern += Fold(character);
    }
    FInfix = InfixOf(FPattern);
}

bool CLikePattern::Matches(QStringView text) const
{
    return MatchesWith(text, [this](QChar character) { return Fold(character); });
}

bool CLikePattern::MatchesFolded(QStringView folded) const
{
    if (FInfix)
        return std::u16string_view(folded.utf16(), folded.size()).find(*FInfix) != std::u16string_view::npos;
    return MatchesWith(folded, [](QChar character) { return character.unicode(); });
}

template <class CFold>
bool CLikePattern::MatchesWith(QStringView text, CFold fold) const
{
    // After a mismatch only the latest "%" needs to take one more character, which keeps the search quadratic at worst.
    const size_t length = text.size();
    size_t position = 0, wanted = 0, retryPosition = 0, retryWanted = 0;
    while (position < length) {
        if (wanted < FPattern.size() && FPattern[wanted] == AnyRun) {
            retryWanted = ++wanted;
            if (wanted == FPattern.size())
                return true;
        } else if (wanted < FPattern.size() &&
                   (FPattern[wanted] == AnyCharacter || FPattern[wanted] == fold(text[position]))) {
            ++wanted;
            ++position;
            continue;
        } else if (retryWanted == 0) {
            // No "%" has been passed yet, since retryWanted is at least 1 after one, so there is
            // nothing to fall back to.
            return false;
        } else {
            // For "%ab" and "aab", the "a" at 0 is not followed by "b", so the match restarts at 1
            // and succeeds.
            wanted = retryWanted;
            position = retryPosition + 1;
        }
        if (const char16_t next = FPattern[wanted]; next != AnyCharacter) {
            while (position < length && fold(text[position]) != next)
                ++position;
        }
        retryPosition = position;
    }
    // A "%" left over may stand for nothing: "a%" matches "a".
    return wanted == FPattern.size() || (wanted + 1 == FPattern.size() && FPattern[wanted] == AnyRun);
}

QStringView FoldCase(QStringView text, QString& folded)
{
    static const char16_t* const folding = CaseFolding();
    folded.resize(text.size());
    char16_t* target = reinterpret_cast<char16_t*>(folded.data());
    for (const QChar character : text)
        *target++ = folding[character.unicode()];
    // The view points into `folded`, so it lasts until that string changes.
    return folded;
}
