#pragma once

#include <QPainter>

class QPagedPaintDevice;
class QPrinter;
class TfrxReport;
struct CPreparedPage;

/// Draws prepared pages on a printer or into a PDF, each on a sheet of its own size.
class CSheetPainter {
public:
    explicit CSheetPainter(QPagedPaintDevice& device) : FDevice(device) {}

    /// Both raise `EReportError` when the device refuses.
    void AddPage(const CPreparedPage& page);
    void Finish();

private:
    QPagedPaintDevice& FDevice;
    QPainter FPainter;
};

/// Shows the print dialog, then prints the pages and copies chosen there. False when the operator cancels.
bool AskAndPrint(const TfrxReport& report);
