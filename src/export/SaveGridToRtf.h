#pragma once

#include "export/SaveGridBasic.h"

/// A document with centred title lines and a ruled table that fills the page's width.
class TSaveGridToRtf : public TSaveGridBasic {
public:
    explicit TSaveGridToRtf(const QString& fileName) : TSaveGridBasic(fileName) {}
    ~TSaveGridToRtf() override { FinishQuietly(); }

protected:
    void BeginTable() override { ComputePixelWidths(); }
    void WriteRow(uint8_t flags) override;
    void WriteTitle(const QString& text) override;
    void WriteHeader() override;
    void WriteEnd() override;

private:
    QByteArray RowDefinition(uint8_t flags) const;
    QString DataCellText(int column) const;
};
