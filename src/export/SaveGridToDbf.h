#pragma once

#include "export/SaveGridBasic.h"

class CDbfWriter;

/// A dBase table of the fields' own values, named after the fields.
class TSaveGridToDBTab : public TSaveGridBasic {
public:
    explicit TSaveGridToDBTab(const QString& fileName);
    ~TSaveGridToDBTab() override;

protected:
    void BeginTable() override;
    void WriteRow(uint8_t flags) override;
    bool IsOpen() const override { return !FFileName.isEmpty(); }
    void WriteTitle(const QString&) override {}
    void WriteEnd() override;

private:
    QString FFileName;
    std::unique_ptr<CDbfWriter> FTable;
};
