#pragma once

#include <QByteArray>
#include <string_view>

class TField;

/// Writes a cell's 8-bit text straight from the text that the server sent for it, in place of reading its value and
/// formatting that: the same bytes as the display text of the value would give, for the fields and formats that it
/// knows, in less time.
class CStoredCellWriter {
public:
    /// How the text of one column is written; a column without a field has none. `memoWhole` tells that a memo is
    /// written whole, not its preview.
    CStoredCellWriter(const TField* field, bool memoWhole);

    /// Whether the column's cells can be written this way at all.
    bool IsUsable() const { return FKind != None; }
    /// Appends the cell's text, or returns false, with `bytes` as they were, when the stored text is not of the
    /// expected form (a date with a zero part, an invalid sequence, more digits than a double keeps).
    bool Append(QByteArray& bytes, std::string_view stored) const;

private:
    enum EKind { None, Text, Number, Date, DateTime };

    bool AppendNumber(QByteArray& bytes, std::string_view stored) const;
    bool AppendDateTime(QByteArray& bytes, std::string_view stored) const;

    EKind FKind = None;
    /// Of a number.
    bool FGrouped = false;
    int FDecimals = 0;
    char FThousandSeparator = 0, FDecimalSeparator = 0, FTimeSeparator = 0;
};
