#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/FontStyles.h"

class TCustomOptions;

/// The bits of `CDocRowColors::FontStyle`.
enum TDocRowStyle { drsBold = 1, drsItalic = 2, drsStrikeOut = 4 };

/// How a kind of row looks in the contract list; `clNone` leaves the grid's own colour.
struct CDocRowColors {
    TColor FontColor = clNone;
    TColor FontColorHL = clNone; ///< of the highlighted row
    TColor BackgroundColor = clNone;
    int FontStyle = 0;

    TFontStyles Styles() const;
};

struct CDocListColors {
    /// Active contracts with at most `Days` days left.
    CDocRowColors LeftDays{.FontColor = clRed};
    int Days = 30;
    CDocRowColors Completed{.FontColor = clBlue};
    CDocRowColors Canceled{.FontColor = clMaroon};
    CDocRowColors Project{.FontColor = clGreen};

    /// What the store lacks keeps its value in `inUse`: the built-in one after start, the previous operator's after
    /// a reconnect with another.
    static CDocListColors Read(TCustomOptions& options, CDocListColors inUse);
    void Write(TCustomOptions& options) const;
};

/// The logged-in operator's; read by the contract list and changed by the options dialog.
extern CDocListColors g_DocListColors;
