#pragma once

#include "export/GridRtfSettings.h"
#include "platform/dataset/FieldDefs.h"
#include "platform/runtime/Variant.h"
#include "platform/ui/FontStyles.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CBufferedFile;
class TDBGridColumns;
class TDBGridExt;
class TField;

/// Where a row stands in the table.
enum TSaveGridRowFlag : uint8_t {
    sgrHeader = 0x01,
    sgrGroupStart = 0x02,
    sgrGroupEnd = 0x04,
    sgrLast = 0x08,
    sgrFirst = 0x10,
};

/// The results of an export.
constexpr int SaveGridCancelled = 0;
constexpr int SaveGridTextCut = 1;
constexpr int SaveGridComplete = 2;

/// Called before each row is written, the caption row being 0; true stops the export there.
using TSaveGridProgressEvent = std::function<bool(int row, bool header)>;

/// Walks the rows of a grid and hands them to the writer of a file format, which derives from it. An exporter serves
/// one export: title lines, then SaveDBGrid, then Finish. Until Finish succeeds, an existing file stays as it was.
class TSaveGridBasic : public CGridRtfSettings {
public:
    TSaveGridBasic(const TSaveGridBasic&) = delete;
    TSaveGridBasic& operator=(const TSaveGridBasic&) = delete;
    virtual ~TSaveGridBasic();

    void LoadRtfSettings(TCustomOptions* options, const QString& operatorText);
    /// A line above the table, in `TextStyle`. CSV and dBase have none.
    void WriteTitleLine(const QString& text);
    /// Writes the visible columns of all rows; the grid stays on its row and no scroll event fires. A change of the
    /// group field's text is marked by a heavier line. Returns SaveGridTextCut or SaveGridComplete.
    int SaveDBGrid(TDBGridExt* grid, TDBGridColumns* columns, const QString& groupFieldName = {});
    /// Completes the file and puts it in its place. Left out, it is done quietly on destruction, unless the export
    /// has failed.
    void Finish();

    TFontStyles TextStyle;
    QString FooterText;
    QString DocOperator;
    int DocVersion = 0;
    QString RowNumCaption;
    TSaveGridProgressEvent OnProgress;
    /// The further files that a format's limit made necessary, each followed by a line feed.
    QString ExtraFiles;

protected:
    /// One exported column.
    struct SFieldOpt {
        int ColIndex = -1;
        int PixelWidth = 0;
        TFieldType FieldType = ftUnknown;
        int TextWidth = 0;
        TField* Field = nullptr;
    };

    /// Without a name there is no `Stream`.
    explicit TSaveGridBasic(const QString& fileName);

    /// The columns are known; nothing of the table has been written.
    virtual void BeginTable() = 0;
    virtual void WriteRow(uint8_t flags) = 0;
    virtual bool IsOpen() const { return Stream != nullptr; }
    virtual void WriteTitle(const QString& text) = 0;
    virtual void WriteHeader() {}
    /// Lets a writer take the cell of the current data row in a column itself, before the walk moves on; false has
    /// the value captured for CellValue and CellText.
    virtual bool TakeCell(int) { return false; }
    /// Writes the end of the file and commits it.
    virtual void WriteEnd();
    /// For the destructor of every writer that overrides WriteHeader or WriteEnd.
    void FinishQuietly() noexcept;

    void ComputePixelWidths();
    void ComputeTextWidths(bool withCaptions);

    /// Cells of the current row, by their place in `FieldOpts`.
    const Variant& CellValue(int column) const { return FRow[column].Value; }
    QString CellText(int column) const
    {
        const CCell& cell = FRow[column];
        return cell.Text ? *cell.Text : VarToStr(cell.Value);
    }
    /// By its index in the grid.
    QString ColumnCaption(int gridColumn) const;
    /// The caption in the caption row, else CellText.
    QString CaptionOrText(int column, uint8_t flags) const;
    QString RowNumberText(uint8_t flags) const;
    bool ShowsRowNumbers() const { return !TableOptions.Contains(sgoHideRowNumbers); }
    bool IsHiddenRow(uint8_t flags) const { return (flags & sgrHeader) && TableOptions.Contains(sgoHideCaptions); }
    int FieldCount() const { return int(FieldOpts.size()); }
    void WriteBytes(QByteArrayView bytes);

    std::unique_ptr<CBufferedFile> Stream;
    std::vector<SFieldOpt> FieldOpts;
    int TotalWidth = 0;
    /// Twips in RTF, characters in text, a third of the column's width in Excel.
    int RowNumWidth = 567;
    /// 0 for the caption row, so that a data row's index is its number.
    int RowIndex = 0;
    bool TextCut = false;
    /// Cells take the fields' values even where those are shown formatted.
    bool RawValues = false;
    /// Only the cells' texts are written, so a formatted cell need not keep its value.
    bool TextsOnly = false;

private:
    void Perform(const std::function<void()>& step);
    void EnsureHeader();
    void SaveDBGridRows(TDBGridExt* grid, const QString& groupFieldName);
    bool EmitRow(int index, uint8_t flags);
    /// A cell's value, and its text where finding the value has given it already.
    struct CCell {
        CCell(Variant value = {}, std::optional<QString> text = {}) : Value(std::move(value)), Text(std::move(text)) {}

        Variant Value;
        std::optional<QString> Text;
    };

    CCell CaptureValue(const TField* field) const;

    TDBGridColumns* FColumns = nullptr;
    std::vector<CCell> FRow;
    bool FHeaderWritten = false;
    /// Finished or failed.
    bool FEnded = false;
    const int FExceptionsAtStart = std::uncaught_exceptions();
};

/// Whether a date-time value has no time of day.
bool IsWholeDay(double value);
