#pragma once

#include "platform/runtime/Set.h"

#include <QString>

class TCustomOptions;

enum TSaveGridOption {
    sgoHideCaptions,
    sgoHideRowNumbers,
    sgoHideOriginalMemoData, ///< a memo is exported as its cell shows it
};
using TSaveGridOptions = TSet<TSaveGridOption>;

/// The page and table settings of grid export, with their defaults. Lengths are in twips, 567 to the centimetre.
struct CGridRtfSettings {
    /// Both work on the section "GridRtfSettings"; a missing key gives the default.
    static CGridRtfSettings Read(TCustomOptions& options);
    void Write(TCustomOptions& options) const;

    int PaperWidth = 16838;
    int PaperHeight = 11906;
    int LeftMargin = 1134;
    int RightMargin = 567;
    int TopMargin = 567;
    int BottomMargin = 567;
    /// Both move an edge of the table inwards from the margin.
    int LeftShift = -68;
    int RightShift = 0;
    QString FontName = "Times New Roman";
    int FontSize = 16; ///< points
    TSaveGridOptions TableOptions;
};

/// The credit text at the foot of exported documents.
extern QString g_GridExportFooter;
