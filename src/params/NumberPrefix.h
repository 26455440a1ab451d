#pragma once

#include <QStringView>
#include <charconv>

/// The number, with a decimal point, that the text begins with after any blanks; 0 when it begins with none.
inline double ReadNumberPrefix(QStringView text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    double value = 0;
    std::from_chars(bytes.begin() + bytes.startsWith('+'), bytes.end(), value);
    return std::isfinite(value) ? value : 0;
}
