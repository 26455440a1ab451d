#pragma once

#include <QString>
#include <cstdint>
#include <deque>

/// The numbers are fixed: exporters keep them in one byte.
enum TFieldType : std::uint8_t {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftVarBytes = 13,
    ftAutoInc = 14,
    ftBlob = 15,
    ftMemo = 16,
    ftGraphic = 17,
    ftFmtMemo = 18,
    ftParadoxOle = 19,
    ftDBaseOle = 20,
    ftTypedBinary = 21,
    ftFixedChar = 23,
    ftWideString = 24,
    ftLargeint = 25,
    ftArray = 27,
    ftOraBlob = 30,
    ftOraClob = 31,
    ftWideMemo = 39,
    ftSingle = 51
};

/// What a field's values are; many field types share one kind.
enum class TValueKind : std::uint8_t { Text, Integer, Float, Boolean, DateTime, Bytes };

TValueKind ValueKindOf(TFieldType type);
/// Integers and floating values.
bool IsNumericFieldType(TFieldType type);
/// ftMemo and ftWideMemo.
bool IsMemoFieldType(TFieldType type);

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0; ///< characters of a text, decimals of ftBCD; never a limit on what can be stored
    bool Required = false;
    int FieldNo = 0; ///< from 1
    int Precision = 0;
};

/// The definitions from which a dataset makes its fields when it opens.
class TFieldDefs {
public:
    /// The new definition is numbered after the others and stays valid until Clear().
    TFieldDef* Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    void Clear() { FItems.clear(); }
    int GetCount() const { return int(FItems.size()); }
    const TFieldDef& operator[](int index) const { return FItems.at(index); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::deque<TFieldDef> FItems;
};
