#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

struct CRtfToken {
    enum TKind { End, GroupStart, GroupEnd, Word, EscapedByte, Text, Binary };

    TKind Kind = End;
    /// The bytes, or the name of a control word or symbol without its backslash.
    std::string_view Bytes = {};
    /// A word's number, or the escaped byte.
    std::optional<int> Parameter = {};
};

/// Cuts RTF into tokens, which point into the source.
class CRtfLexer {
public:
    explicit CRtfLexer(QByteArrayView source) : FRest(source.data(), source.size()) {}

    CRtfToken Next();
    /// Passes everything up to the brace that closes the open group, and that brace.
    void SkipGroup();

private:
    CRtfToken ReadControl();
    std::optional<int> ReadNumber();
    std::string_view Take(size_t count);

    std::string_view FRest;
};
