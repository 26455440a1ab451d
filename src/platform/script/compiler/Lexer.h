#pragma once

#include "platform/script/Script.h"

namespace script {

enum class TTokenKind { EndOfText, Name, Keyword, Symbol, Literal };

struct CToken {
    TTokenKind Kind = TTokenKind::EndOfText;
    /// As it is written.
    QStringView Text;
    Variant Value;
    TfsPosition Position;

    /// A name, keyword or symbol that is spelt so, in any case.
    bool Is(const char* spelling) const;
};

/// Reads one token at a time, and never past the current one: what follows a program's end need not be script.
/// A copy reads on by itself, which is how the parser looks ahead.
class CLexer {
public:
    /// `errorPosition` receives the place of a fault before it is raised.
    CLexer(QString text, TfsSyntax syntax, bool extendedCharset, TfsPosition& errorPosition);

    const CToken& Token() const { return FToken; }
    void Advance();
    /// With the current token at "<", reads `<any text>` and gives the text.
    QString ReadBracketedName();

    [[noreturn]] void Fail(TfsPosition position, const char* message, const QString& detail = {}) const;

private:
    QChar At(qsizetype offset = 0) const;
    bool LookingAt(QStringView text) const;
    TfsPosition Here() const;
    void Step();
    bool IsNameCharacter(QChar character) const;
    void SkipBlanksAndComments();
    void SkipComment(QStringView opening, QStringView closing);
    TTokenKind ReadToken();
    TTokenKind ReadName();
    void ReadSymbol();
    Variant ReadNumber();
    int64_t ReadInteger(int base);
    QString ReadPascalText();
    QString ReadCText();

    QString FText;
    bool FIsPascal;
    bool FExtendedCharset;
    TfsPosition& FErrorPosition;
    qsizetype FOffset = 0;
    qsizetype FLineStart = 0;
    int FLine = 1;
    CToken FToken;
};

} // namespace script
