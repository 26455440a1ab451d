/*
 * Finds a key's value in key=value text and converts the "Checked" line to and from a bool.
 */
#include "Controls/common/StateText.h"

#include "platform/runtime/Numbers.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"

std::optional<QString> StateValue(const QString& state, const QString& key)
{
    const TStringList lines = TStringList::FromText(state);
    const int index = lines.IndexOfName(key);
    return index < 0 ? std::nullopt : std::optional(lines.GetValueFromIndex(index));
}

QString CheckedStateLine(bool checked)
{
    return checked ? "Checked=true" : "Checked=false";
}

std::optional<bool> CheckedStateValue(const QString& state)
{
    const std::optional<QString> value = StateValue(state, "Checked");
    if (!value)
        return std::nullopt;
    // Text that is no number falls back to 0: "TRUE" and "2" give true, "0", "-1" and "yes" give
    // false.
    return SameText(*value, u"true") || StrToIntDef(*value, 0) > 0;
}
