/*
 * A grid column describes its data type, size and precision itself until it is bound to a dataset
 * field; from then on the getters answer from the field and the setters refuse. Setting the type
 * resets size and precision, so it has to come before them. Values that do not suit the type are
 * replaced, and reported only when the column has a grid.
 */
#include "Controls/grid/ColumnEx.h"

#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Set.h"

namespace {

// Zero means that the type takes no size, which `SetFieldDataSize` relies on for its check.
int DefaultSizeOf(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
        return 20;
    case ftBytes:
    case ftVarBytes:
        return 16;
    case ftArray:
        return 10;
    case ftBCD:
        return 4;
    case ftSingle:
        return 1;
    default:
        return 0;
    }
}

bool HasPrecision(TFieldType type)
{
    return type == ftFloat || type == ftBCD;
}

} // namespace

bool IsBlobKind(TFieldType type)
{
    constexpr TSet<TFieldType> kinds{ftBlob,     ftMemo,        ftGraphic, ftFmtMemo, ftParadoxOle,
                                     ftDBaseOle, ftTypedBinary, ftOraBlob, ftOraClob};
    return kinds.Contains(type);
}

void TColumnEx::Assign(const TColumn& source)
{
    if (const auto* other = dynamic_cast<const TColumnEx*>(&source)) {
        // Copied straight into the members, past the setters, which would refuse a bound column
        // and reset the size. A plain `TColumn` as the source leaves them as they are.
        FDrawMethod = other->FDrawMethod;
        FDataDisplayFormat = other->FDataDisplayFormat;
        FFieldDataType = other->FFieldDataType;
        FFieldDataSize = other->FFieldDataSize;
        FFieldDataPrecision = other->FFieldDataPrecision;
    }
    TColumn::Assign(source);
}

QString TColumnEx::GetDisplayText() const
{
    const TField* field = GetField();
    // A field with its own `OnGetText` takes precedence over the column's format.
    if (!field || FDataDisplayFormat.isEmpty() || field->OnGetText)
        return TColumn::GetDisplayText();
    // Otherwise a null number or date would be formatted as if it had a value.
    if (field->IsNull())
        return {};
    if (field->IsNumeric())
        return FormatFloat(FDataDisplayFormat, field->GetAsFloat());
    if (field->GetValueKind() == TValueKind::DateTime)
        return FormatDateTime(FDataDisplayFormat, field->GetAsDateTime());
    return field->GetAsString();
}

TFieldType TColumnEx::GetFieldDataType() const
{
    return GetField() ? GetField()->GetDataType() : FFieldDataType;
}

void TColumnEx::SetFieldDataType(TFieldType type)
{
    RefuseWhenBound("Can't assign field type then attached to DataSet field");
    // Setting the same type again keeps a size or precision that was chosen by hand.
    if (type == FFieldDataType)
        return;
    // Both are in place before `Change` is called with the new type, so the three already agree
    // afterwards.
    FFieldDataSize = DefaultSizeOf(type);
    FFieldDataPrecision = type == ftFloat ? 15 : 0;
    Change(FFieldDataType, type);
}

int TColumnEx::GetFieldDataSize() const
{
    return GetField() ? GetField()->GetSize() : FFieldDataSize;
}

void TColumnEx::SetFieldDataSize(int size)
{
    RefuseWhenBound("Can't assign field size then attached to DataSet field");
    const int defaultSize = DefaultSizeOf(FFieldDataType);
    // A size must be given exactly when the type has a default one: 0 for `ftString` turns into
    // 20, and 5 for `ftFloat` turns into 0. Blob kinds take either.
    const bool valid = (defaultSize == 0) == (size == 0) || IsBlobKind(FFieldDataType);
    // The usable value is stored before the error is reported, so the column stays consistent.
    Change(FFieldDataSize, valid ? size : defaultSize);
    if (!valid && GetGrid())
        DatabaseError(TranslateMessage("Invalid field size"));
}

int TColumnEx::GetFieldDataPrecision() const
{
    const TField* field = GetField();
    if (!field)
        return FFieldDataPrecision;
    // For a bound field of another type the answer is 0, whatever precision it reports.
    return HasPrecision(field->GetDataType()) ? field->GetPrecision() : 0;
}

void TColumnEx::SetFieldDataPrecision(int precision)
{
    RefuseWhenBound("Can't assign field precision then attached to DataSet field");
    const bool valid = precision == 0 || HasPrecision(FFieldDataType);
    Change(FFieldDataPrecision, valid ? precision : 0);
    if (!valid && GetGrid())
        DatabaseError(TranslateMessage("Invalid field precision"));
}

TFieldDef* TColumnEx::CreateFieldDef(TFieldDefs* defs) const
{
    // The getters make a bound column describe its field. Numbers start at 1, so the column with
    // index 0 gets `FieldNo` 1.
    TFieldDef* definition = defs->Add(GetFieldName(), GetFieldDataType(), GetFieldDataSize(), false);
    definition->FieldNo = GetIndex() + 1;
    definition->Precision = GetFieldDataPrecision();
    return definition;
}

void TColumnEx::RefuseWhenBound(const char* message) const
{
    if (GetField())
        DatabaseError(TranslateMessage(message));
}
