#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TColumn;
class TDBGridColumns;

/// One column of a layout. Its text is `{ name, width, true|false[, "caption"] }`.
class CColumnIniStr {
public:
    CColumnIniStr() = default;
    explicit CColumnIniStr(const QString& name) : field_name(name) {}
    CColumnIniStr(const TColumn* column, bool visibility, bool captions) { read(column, visibility, captions); }

    void clear();
    /// Only the field names count, without regard to case.
    bool operator==(const CColumnIniStr& other) const;

    /// In all four, `visibility` and `captions` say whether these two settings take part.
    void read(const TColumn* column, bool visibility, bool captions);
    void apply(TColumn* column, bool visibility, bool captions) const;
    /// Parses the first entry in `cursor` and drops it from there; false, with the cursor unmoved, when it is
    /// malformed.
    bool read_ini_string(QStringView& cursor, bool visibility, bool captions);
    QString get_ini_string(bool visibility, bool captions) const;

    int16_t width = -1; ///< 0 or less for the column's default width
    bool visible = false;
    bool has_caption = false;
    uint16_t column_no = 0; ///< the number, from 1, of the column that apply_to_dbgrid found; 0 for none
    QString field_name;
    QString caption;
};

/// A grid's columns in their order, as they are stored in the options: `{ entry, entry }`. Field names are unique.
/// A damaged text raises nothing and gives the entries before the damage.
class CColumnsIniSaver : public std::vector<CColumnIniStr> {
public:
    CColumnsIniSaver(bool use_visibility, bool use_captions);
    CColumnsIniSaver(const TDBGridColumns* columns, bool use_visibility, bool use_captions);
    CColumnsIniSaver(const QString& text, bool use_visibility, bool use_captions);

    iterator find(const QString& name);
    /// Overwrites the entry of the same name, or inserts behind `position` (-1 at the start of a run of calls), which
    /// then names the entry.
    void add_item(const CColumnIniStr& entry, int& position);
    void append_from_dbgrid(const TDBGridColumns* columns);
    /// True when the whole text is well formed.
    bool append_from_dbgrid_ini_string(const QString& text);
    QString get_dbgrid_ini_string() const;
    /// The named columns get their settings and come first, in this order; the others follow as they are.
    /// `drop_unmatched` removes from this list the entries that name no column.
    void apply_to_dbgrid(TDBGridColumns* columns, bool drop_unmatched);

    const bool use_visibility;
    const bool use_captions;
};

/// A grid's IniStrings is the one line "Columns=" + layout text.
QString LayoutToIniStrings(const CColumnsIniSaver& layout);
QString LayoutTextOfIniStrings(const QString& state);
