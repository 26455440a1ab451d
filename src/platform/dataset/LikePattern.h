#pragma once

#include <QString>

#include <optional>

/// A pattern in which "%" stands for any run of characters and "_" for any one.
class CLikePattern {
public:
    CLikePattern(const QString& pattern, bool ignoreCase);

    bool Matches(QStringView text) const;
    /// The same for a text that `FoldCase` has folded already where the pattern ignores case: a text that is read
    /// again and again is folded once, and a pattern "%x%" is a plain search for x.
    bool MatchesFolded(QStringView folded) const;

private:
    template <class CFold>
    bool MatchesWith(QStringView text, CFold fold) const;
    char16_t Fold(QChar character) const { return FFolding ? FFolding[character.unicode()] : character.unicode(); }

    const char16_t* FFolding;
    std::u16string FPattern;
    /// x of a pattern "%x%" whose x has no wildcard.
    std::optional<std::u16string> FInfix;
};

/// Every character of `text` in the one case that patterns ignoring case compare, in `folded`.
QStringView FoldCase(QStringView text, QString& folded);
