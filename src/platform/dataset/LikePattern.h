#pragma once

#include <QString>

/// A pattern in which "%" stands for any run of characters and "_" for any one.
class CLikePattern {
public:
    CLikePattern(const QString& pattern, bool ignoreCase);

    bool Matches(QStringView text) const;

private:
    char16_t Fold(QChar character) const { return FFolding ? FFolding[character.unicode()] : character.unicode(); }

    const char16_t* FFolding;
    std::u16string FPattern;
};
