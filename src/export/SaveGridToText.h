#pragma once

#include "export/SaveGridBasic.h"
#include "export/StoredCells.h"

/// Fields separated by ";", in Windows-1251.
class TSaveGridToCSV : public TSaveGridBasic {
public:
    explicit TSaveGridToCSV(const QString& fileName) : TSaveGridBasic(fileName) { TextsOnly = true; }

protected:
    void BeginTable() override;
    void WriteRow(uint8_t flags) override;
    void WriteTitle(const QString&) override {}
    /// Where the server's text of a cell can be written as it stands, it is, converted and quoted in one go.
    bool TakeCell(int column) override;

private:
    /// A cell that TakeCell wrote.
    struct CTakenCell {
        CStoredCellWriter Writer;
        QByteArray Bytes{};
        bool Taken = false;
    };

    qsizetype StartField();
    void QuoteFieldFrom(qsizetype start);
    void AppendField(const QString& text);
    void AppendBytesField(QByteArrayView bytes);

    QByteArray FLine;
    std::vector<CTakenCell> FCells;
};

/// Columns padded with blanks; a text longer than its column is written whole.
class TSaveGridToTxt : public TSaveGridBasic {
public:
    /// The code page is 866 or 1251.
    explicit TSaveGridToTxt(const QString& fileName, int codePage = 1251) : TSaveGridBasic(fileName), CodePage(codePage)
    {
        TextsOnly = true;
    }

    int CodePage;

protected:
    void BeginTable() override { ComputeTextWidths(true); }
    void WriteRow(uint8_t flags) override;
    void WriteTitle(const QString& text) override { WriteLine(text); }

private:
    void WriteLine(const QString& line);
};
