#pragma once

#include "platform/runtime/Variant.h"

#include <span>

/// Fills "%[index:][-][width][.precision]type" with the arguments; "*" takes a width or precision from them, "%%" is
/// the sign itself. Types: d, u, x (the precision pads with zeros), e, f, g, n, m, s. A missing or unfit argument
/// raises `EConvertError`.
QString FormatList(const QString& format, std::span<const Variant> arguments,
                   const TFormatSettings& settings = FormatSettings());

template <class... Arguments>
QString Format(const QString& format, const Arguments&... arguments)
{
    const std::array<Variant, sizeof...(Arguments)> list{Variant(arguments)...};
    return FormatList(format, list);
}
