#pragma once

#include "params/TextScanning.h"
#include "platform/runtime/Text.h"

/// A chosen value with the text that shows it, stored as `value||"text"`.
struct CSelectValue {
    /// A stored text without "||" is both.
    static CSelectValue Parse(const QString& stored)
    {
        const qsizetype joint = stored.indexOf("||");
        if (joint < 0)
            return {stored, stored};
        const QString text = stored.mid(joint + 2);
        return {stored.left(joint), text.startsWith(u'"') ? ExtractQuoted(text) : text};
    }

    QString ToText() const { return Trim(Value) + "||" + QuotedStr(Trim(Text), u'"'); }
    bool IsEmpty() const { return Value.isEmpty() && Text.isEmpty(); }
    bool operator==(const CSelectValue&) const = default;

    QString Value, Text;
};
