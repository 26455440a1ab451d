/*
 * Keeps the two looks as constants, each built at its first use and then shared.
 */
#include "platform/runtime/FormatSettings.h"

const TFormatSettings& FormatSettings()
{
    static const TFormatSettings settings;
    return settings;
}

const TFormatSettings& InvariantFormatSettings()
{
    static const TFormatSettings settings{.DecimalSeparator = u'.', .ThousandSeparator = u','};
    return settings;
}
