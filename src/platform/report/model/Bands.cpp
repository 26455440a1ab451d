/*
 * Describes the published properties of bands and pages, decides which children they accept and
 * works out the geometry of a sheet. A band takes views, while a page takes both bands and views.
 * `GetTextArea` builds on `GetSheetSize`, so paper code, orientation and the size limit are
 * settled before the margins come off. Both convert the page's millimetres to report units.
 */
#include "platform/report/model/Bands.h"

#include "platform/report/model/View.h"

#include <QPageSize>

namespace {

// The names follow the order of the values in `TPrinterOrientation`.
const CEnumType OrientationType{"TPrinterOrientation", {"poPortrait", "poLandscape"}};

constexpr double LongestPaper = 2000; // millimetres

} // namespace

const TfrxClass& TfrxBand::Class()
{
    // Built without `ClassOf`, so `Create` and `Copy` stay null and the class is abstract.
    static const TfrxClass info{"TfrxBand",
                                &TfrxComponent::Class(),
                                {
                                    Published("Top", &TfrxBand::Top),
                                    Published("Height", &TfrxBand::Height),
                                    Published("Stretched", &TfrxBand::Stretched),
                                    Published("AllowSplit", &TfrxBand::AllowSplit),
                                    Published("StartNewPage", &TfrxBand::StartNewPage),
                                    Published("MinFreeSpace", &TfrxBand::MinFreeSpace),
                                    Published("Child", &TfrxBand::Child),
                                }};
    return info;
}

bool TfrxBand::Accepts(const TfrxComponent& child) const
{
    return dynamic_cast<const TfrxView*>(&child);
}

void TfrxBand::SetChild(const TfrxChild& child)
{
    // The link is just the name as it is now: renaming the child later breaks it, and an unnamed
    // child leaves it empty.
    Child = child.Name;
}

const TfrxClass& TfrxMasterData::Class()
{
    static const TfrxClass info = ClassOf<TfrxMasterData>(
        "TfrxMasterData", TfrxBand::Class(),
        {Published("DataSetName", &TfrxMasterData::DataSetName), Published("RowCount", &TfrxMasterData::RowCount)});
    return info;
}

const TfrxClass& TfrxReportPage::Class()
{
    static const TfrxClass info =
        ClassOf<TfrxReportPage>("TfrxReportPage", TfrxComponent::Class(),
                                {
                                    Published("PaperSize", &TfrxReportPage::PaperSize),
                                    Published("PaperWidth", &TfrxReportPage::PaperWidth),
                                    Published("PaperHeight", &TfrxReportPage::PaperHeight),
                                    Published("Orientation", &TfrxReportPage::Orientation, &OrientationType),
                                    Published("LeftMargin", &TfrxReportPage::LeftMargin),
                                    Published("RightMargin", &TfrxReportPage::RightMargin),
                                    Published("TopMargin", &TfrxReportPage::TopMargin),
                                    Published("BottomMargin", &TfrxReportPage::BottomMargin),
                                });
    return info;
}

bool TfrxReportPage::Accepts(const TfrxComponent& child) const
{
    return dynamic_cast<const TfrxBand*>(&child) || dynamic_cast<const TfrxView*>(&child);
}

QSizeF TfrxReportPage::GetSheetSize() const
{
    // Code 9 gives 210 by 297 mm. A code that Qt does not know, 0 included, comes back as `Custom`
    // and selects the page's own sizes.
    const QPageSize::PageSizeId standard = QPageSize::id(PaperSize);
    QSizeF size = standard == QPageSize::Custom ? QSizeF(PaperWidth, PaperHeight)
                                                : QPageSize::size(standard, QPageSize::Millimeter);
    // Only landscape turns a sheet; a custom one of 297 by 210 mm stays wide in portrait too.
    if (Orientation == poLandscape && size.width() < size.height())
        size.transpose();
    // The limit applies to each side before conversion. A4 comes to about 793.7 by 1122.5 units.
    return size.boundedTo({LongestPaper, LongestPaper}) * UnitsPerMillimetre;
}

QRectF TfrxReportPage::GetTextArea() const
{
    // The `|` takes the larger of each pair, so a negative margin counts as 0. With margins of 10
    // mm, A4 leaves 190 by 277 mm, about 718 by 1047 units.
    const QMarginsF margins = QMarginsF(LeftMargin, TopMargin, RightMargin, BottomMargin) | QMarginsF();
    const QRectF area = QRectF({}, GetSheetSize()) - margins * UnitsPerMillimetre;
    if (area.width() < 1 || area.height() < 1)
        throw EReportError(TranslateMessage("The page has no room for its contents"));
    return area;
}
