#include "platform/dataset/LikePattern.h"

namespace {

constexpr char16_t AnyRun = u'%';
constexpr char16_t AnyCharacter = u'_';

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

} // namespace

CLikePattern::CLikePattern(const QString& pattern, bool ignoreCase) : FFolding(ignoreCase ? CaseFolding() : nullptr)
{
    for (const QChar character : pattern) {
        if (character != AnyRun || !FPattern.ends_with(AnyRun))
            FPattern += Fold(character);
    }
}

bool CLikePattern::Matches(QStringView text) const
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
                   (FPattern[wanted] == AnyCharacter || FPattern[wanted] == Fold(text[position]))) {
            ++wanted;
            ++position;
            continue;
        } else if (retryWanted == 0) {
            return false;
        } else {
            wanted = retryWanted;
            position = retryPosition + 1;
        }
        if (const char16_t next = FPattern[wanted]; next != AnyCharacter) {
            while (position < length && Fold(text[position]) != next)
                ++position;
        }
        retryPosition = position;
    }
    return wanted == FPattern.size() || (wanted + 1 == FPattern.size() && FPattern[wanted] == AnyRun);
}
