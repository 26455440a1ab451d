#pragma once

#include "platform/report/model/Component.h"

class TfrxChild;

/// A strip of objects as wide as the page's text area.
class TfrxBand : public TfrxComponent {
public:
    static const TfrxClass& Class();
    bool Accepts(const TfrxComponent& child) const override;

    /// The band that is printed right after this one. It must have a name.
    void SetChild(const TfrxChild& child);

    /// Bands are printed in the order of their tops, and of the template where these are equal.
    double Top = 0;
    double Height = 0;
    /// Whether it grows with its stretching objects.
    bool Stretched = false;
    /// Whether it may begin on one page and go on on the next. One that no page can hold does so anyway.
    bool AllowSplit = false;
    bool StartNewPage = false;
    /// With less room than this left, the band starts a new page: it keeps a heading with its text.
    double MinFreeSpace = 0;
    QString Child;
};

/// Declares a band that differs from others only in when it is printed.
#define DECLARE_REPORT_BAND(Band)                                                                                      \
    class Band : public TfrxBand {                                                                                     \
    public:                                                                                                            \
        static const TfrxClass& Class()                                                                                \
        {                                                                                                              \
            static const TfrxClass info = ClassOf<Band>(#Band, TfrxBand::Class());                                     \
            return info;                                                                                               \
        }                                                                                                              \
        const TfrxClass& GetClass() const override { return Class(); }                                                 \
    }

DECLARE_REPORT_BAND(TfrxReportTitle);
DECLARE_REPORT_BAND(TfrxReportSummary);
DECLARE_REPORT_BAND(TfrxPageHeader);
DECLARE_REPORT_BAND(TfrxPageFooter);
/// These two frame the rows of the data band that follows or precedes them, when it has any.
DECLARE_REPORT_BAND(TfrxHeader);
DECLARE_REPORT_BAND(TfrxFooter);
DECLARE_REPORT_BAND(TfrxChild);

/// Printed once for each row of its dataset, or without one `RowCount` times.
class TfrxMasterData : public TfrxBand {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }

    QString DataSetName;
    int RowCount = 0;
};

enum TPrinterOrientation { poPortrait, poLandscape };

/// A page of a template, which fills as many sheets as its bands need. It measures in millimetres.
class TfrxReportPage : public TfrxComponent {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }
    bool Accepts(const TfrxComponent& child) const override;

    /// The sheet as it is read, in report units.
    QSizeF GetSheetSize() const;
    /// The sheet without its margins; raises `EReportError` when that leaves no room.
    QRectF GetTextArea() const;

    /// A printer's paper code (1 Letter, 8 A3, 9 A4, 11 A5), which holds over the two sizes; 0 for none.
    int PaperSize = 0;
    double PaperWidth = 210, PaperHeight = 297;
    /// Landscape puts the longer side across.
    TPrinterOrientation Orientation = poPortrait;
    double LeftMargin = 10, RightMargin = 10, TopMargin = 10, BottomMargin = 10;
};
