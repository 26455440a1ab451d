#pragma once

#include "platform/runtime/Variant.h"

/// Reads a filter expression piece by piece. Each Take function consumes its piece when that comes next.
class CFilterScanner {
public:
    explicit CFilterScanner(QString expression) : FText(std::move(expression)) {}

    bool AtEnd();
    bool TakeSign(QStringView sign);
    /// A whole word, in any letter case.
    bool TakeKeyword(QStringView keyword);
    /// A number with a decimal point, a quoted text, true or false.
    std::optional<Variant> TakeConstant();
    /// A bare name, or any name in square brackets.
    std::optional<QString> TakeName();

    /// Raises an error that shows where reading stands.
    [[noreturn]] void Fail() const;

private:
    QStringView Rest();
    QStringView NextWord();
    QString TakeQuotedText();
    Variant TakeNumber();

    QString FText;
    qsizetype FPosition = 0;
};
