/*
 * Maps the many field types to a few value kinds, from which the numeric test follows, and appends
 * column definitions to a list.
 */
#include "platform/dataset/FieldDefs.h"

TValueKind ValueKindOf(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return TValueKind::Integer;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftSingle:
        return TValueKind::Float;
    case ftBoolean:
        return TValueKind::Boolean;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return TValueKind::DateTime;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
        return TValueKind::Bytes;
    // Strings, memos and character large objects land here, and so do ftArray and ftUnknown.
    default:
        return TValueKind::Text;
    }
}

bool IsNumericFieldType(TFieldType type)
{
    const TValueKind kind = ValueKindOf(type);
    return kind == TValueKind::Integer || kind == TValueKind::Float;
}

bool IsMemoFieldType(TFieldType type)
{
    return type == ftMemo || type == ftWideMemo;
}

TFieldDef* TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required)
{
    // GetCount() is read before the push, so the first definition gets 1. Growth at a deque's end
    // leaves earlier pointers valid.
    FItems.push_back({name, type, size, required, GetCount() + 1, 0});
    return &FItems.back();
}
