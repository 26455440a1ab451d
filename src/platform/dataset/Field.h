#pragma once

#include "platform/dataset/FieldDefs.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <functional>

class TDataSet;
class TStream;

/// One column of an open dataset. It reads the current row (or the row of a CRowScope) and lives until the
/// dataset closes.
class TField {
public:
    TField(TDataSet& dataSet, const TFieldDef& definition, int index);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* GetDataSet() const { return &FDataSet; }
    /// Position among the dataset's fields, from 0.
    int GetIndex() const { return FIndex; }
    const QString& GetFieldName() const { return FDefinition.Name; }
    TFieldType GetDataType() const { return FDefinition.DataType; }
    TValueKind GetValueKind() const { return FKind; }
    /// Characters of a string field, decimals of ftBCD, otherwise 0.
    int GetSize() const { return FDefinition.Size; }
    int GetPrecision() const { return FDefinition.Precision; }
    bool GetRequired() const { return FDefinition.Required; }
    bool IsNumeric() const { return IsNumericFieldType(GetDataType()); }
    bool IsMemo() const { return IsMemoFieldType(GetDataType()); }
    /// Turns ftBlob into ftMemo or back, so that bytes which hold a text are shown.
    void SetBlobType(TFieldType type);

    bool IsNull() const;
    /// Null for no value; otherwise a text, integer, double, exact decimal, boolean or date. Bytes come as text.
    Variant GetValue() const;
    /// The typed readers give an empty text, 0 or false for null, and convert between types.
    QString GetAsString() const;
    int GetAsInteger() const;
    std::int64_t GetAsLargeInt() const;
    double GetAsFloat() const;
    bool GetAsBoolean() const;
    TDateTime GetAsDateTime() const;
    /// A large object as it is stored; a text in UTF-8.
    QByteArray GetAsBytes() const;
    /// The text that the value was read from, as CRowStore::ReadStoredText gives it; none in an edited row.
    std::optional<std::string_view> GetStoredText() const;
    /// Writes GetAsBytes() at the stream's position, without an intermediate copy.
    void SaveToStream(TStream& stream) const;

    /// The writers need the edit or insert state. They convert to the field's type and raise when they cannot;
    /// an empty text is null in every field but a text field. Texts longer than GetSize() are kept whole.
    void SetValue(const Variant& value);
    void SetAsString(const QString& value);
    void SetAsInteger(int value);
    void SetAsBoolean(bool value);

    /// What a cell shows: OnGetText's text, else the value under the display format. A memo shows its beginning
    /// on one line, a large object "(BLOB)".
    QString GetDisplayText() const;
    /// GetDisplayText and GetAsString of a value that was read from the field, for a field without OnGetText that
    /// is no large object: a caller that needs all three reads the row once.
    QString DisplayTextOf(const Variant& value) const;
    QString TextOf(const Variant& value) const;
    /// The text to edit or copy: OnGetText's text, else GetAsString().
    QString GetText() const;
    /// Stores an edited text, through OnSetText when that is assigned.
    void SetText(const QString& text);
    /// Whether the character may be typed into an editor of this field.
    bool IsValidChar(QChar character) const;

    /// A format of FormatFloat or FormatDateTime; empty for the plain text.
    const QString& GetDisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& format);
    /// Right for numbers, left for the rest, until it is set.
    Qt::Alignment GetAlignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment alignment);
    /// The width, in characters, of a column made for the field.
    int GetDisplayWidth() const;

    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    /// Neither the field nor its dataset is read-only.
    bool GetCanModify() const;

    /// Supplies the text in place of the field; `displayText` is false when it is asked for editing.
    std::function<void(TField* sender, QString& text, bool displayText)> OnGetText;
    std::function<void(TField* sender, const QString& text)> OnSetText;

private:
    friend class TDataSet;

    Variant ToFieldType(const Variant& value) const;

    TDataSet& FDataSet;
    TFieldDef FDefinition;
    int FIndex;
    TValueKind FKind;
    bool FReadOnly = false;
    Qt::Alignment FAlignment;
    QString FDisplayFormat;
};
