/*
 * Declares the export filter that holds one PDF document from its start to its finish.
 */
#pragma once

#include "platform/report/output/ExportFilter.h"

/// PDF with searchable text and embedded fonts.
class TfrxPDFExport : public TfrxCustomExportFilter {
public:
    TfrxPDFExport();
    // Defined where `CDocument` is complete, as `unique_ptr` needs for deleting it.
    ~TfrxPDFExport() override;

    QString GetDescription() const override;

protected:
    void Start(TfrxReport& report) override;
    void ExportPage(const CPreparedPage& page, int index) override;
    void Finish() override;

private:
    struct CDocument;
    std::unique_ptr<CDocument> FDocument;
};
