#pragma once

#include "export/SaveGridBasic.h"

/// An Excel 2.1 worksheet. Rows beyond a sheet's limit go on in "name#0.xls", "name#1.xls" and so on.
class TSaveGridToExc : public TSaveGridBasic {
public:
    explicit TSaveGridToExc(const QString& fileName);
    ~TSaveGridToExc() override;

protected:
    void BeginTable() override { ComputePixelWidths(); }
    void WriteRow(uint8_t flags) override;
    void WriteTitle(const QString& text) override;
    void WriteHeader() override;
    void WriteEnd() override;

private:
    struct CCellStyle {
        uint8_t FontAndFormat = 0;
        uint8_t Borders = 0;
    };

    void StartNextFile();
    void FinishFile();
    void WriteCaptionRow();
    void WriteDataRow(uint8_t flags);
    void WriteValue(int sheetColumn, const Variant& value, uint8_t borders);

    /// The cells go into the row `FSheetRow`.
    QByteArray CellHeader(int column, CCellStyle style) const;
    void WriteLabel(int column, QString text, CCellStyle style);
    void WriteNumber(int column, double value, CCellStyle style);
    void WriteNote(int column, const QByteArray& text);
    void WriteColWidth(int column, int width);
    void WriteFont(TFontStyles styles);
    void WriteRecord(uint16_t type, const QByteArray& data);

    QString FBaseFileName;
    /// The sheets that are full. They take their places together with the last one.
    std::vector<std::unique_ptr<CBufferedFile>> FFullFiles;
    int FSheetRow = 0;
};
