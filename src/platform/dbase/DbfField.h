#pragma once

#include "platform/dataset/FieldDefs.h"

#include <QByteArray>

class Variant;

/// How one field is stored in a level 7 table.
struct CDbfField {
    /// Raises `EDatabaseError` for a type that no table can hold. The name is left to the table.
    static CDbfField FromDefinition(const TFieldDef& definition);

    bool IsMemo() const { return Type == 'M'; }
    bool IsAutoIncrement() const { return Type == '+'; }
    /// The field's bytes in a record; a memo's value is the number of its first block. Raises `EDatabaseError` for a
    /// value that does not fit.
    QByteArray Encode(const Variant& value) const;

    char Type = 'C';
    int Length = 1;
    int Decimals = 0;
    QByteArray Name{};
};
