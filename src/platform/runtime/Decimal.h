#pragma once

#include <QString>
#include <cstdint>
#include <optional>

/// An exact decimal number, as the server's DECIMAL columns hold it: Mantissa / 10^Scale, with a sign.
struct TDecimal {
    uint64_t Mantissa = 0;
    uint8_t Scale = 0;
    bool Negative = false;

    /// Reads "-123.45". Decimals that do not fit are dropped; nothing when the whole part does not fit.
    static std::optional<TDecimal> Parse(std::string_view text);

    double ToDouble() const;
    /// Without trailing zeros in the fraction.
    QString ToString(QChar decimalSeparator) const;
};
