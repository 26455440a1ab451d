/*
 * Runs a template and lays its bands out on sheets. A pass goes through the copies, their pages
 * and the bands of each page; a band is prepared as a copy filled with data, then placed at FY,
 * the height reached on the current sheet. When room runs out, the sheet gets its footer and a new
 * one is begun with its header. Page numbers are filled in when a copy is complete, because the
 * total is unknown before.
 */
#include "platform/report/engine/Engine.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/engine/BandLayout.h"

namespace {

constexpr double Tolerance = 0.01;

template <class Band>
Band* FirstBand(const TfrxReportPage& page)
{
    const std::vector<Band*> bands = page.ObjectsOf<Band>();
    return bands.empty() ? nullptr : bands.front();
}

/// The data bands with their headers and footers, from the top.
std::vector<TfrxBand*> ListDataBands(const TfrxReportPage& page)
{
    std::vector<TfrxBand*> bands = page.ObjectsOf<TfrxBand>();
    std::erase_if(bands, [](TfrxBand* band) {
        return !dynamic_cast<TfrxMasterData*>(band) && !dynamic_cast<TfrxHeader*>(band) &&
               !dynamic_cast<TfrxFooter*>(band);
    });
    // From here on, position alone decides which header and footer belong to which data band.
    std::ranges::stable_sort(bands, {}, &TfrxBand::Top);
    return bands;
}

void SetPageNumbers(const CPreparedBand& band, int page, int total)
{
    for (const auto& view : band.Objects)
        view->SetPageNumbers(page, total);
    // A split band also carries its uncut form, whose objects are separate copies and need the
    // numbers too.
    if (band.Whole)
        SetPageNumbers(*band.Whole, page, total);
}

} // namespace

TfrxPreviewPages CReportEngine::Run()
{
    PublishNames();
    RunTemplate();
    if (FReport.EngineOptions.DoublePass)
        RunTemplate();
    return std::move(FPages);
}

void CReportEngine::RunTemplate()
{
    FPages.clear();
    FFirstPageOfCopy = FCopy = FLine = 0;
    StartScript();
    for (FCopy = 1; FCopy <= FReport.Copies; ++FCopy) {
        Tick();
        FFirstPageOfCopy = FPages.size();
        if (!BeforePrint(FReport))
            continue;
        for (TfrxReportPage* page : FReport.ObjectsOf<TfrxReportPage>())
            if (BeforePrint(*page))
                RunPage(*page);
        NumberPages();
    }
}

void CReportEngine::NumberPages()
{
    // After the last sheet, the current page number is the copy's total. If a copy starts at index
    // 3, its page 1 is FPages[3].
    const int total = FTotalPages[FCopy] = GetPageNumber();
    for (int page = 1; page <= total; ++page)
        for (const CPreparedBand& band : FPages[FFirstPageOfCopy + page - 1].Bands)
            SetPageNumbers(band, page, total);
}

void CReportEngine::RunPage(TfrxReportPage& page)
{
    FPage = &page;
    StartSheet(true);
    // Objects outside any band lie on the first sheet, and take no room from the bands.
    if (CPreparedBand loose = PrepareObjects(page, page.GetTextArea().height()); !loose.Objects.empty()) {
        // Moved by hand, because Put would advance FY and take room from the bands.
        MoveBand(loose, FPages.back().TextArea.topLeft());
        loose.Height = 0;
        FPages.back().Bands.push_back(std::move(loose));
    }

    for (TfrxBand* title : page.ObjectsOf<TfrxReportTitle>())
        ShowBand(*title);
    const std::vector<TfrxBand*> bands = ListDataBands(page);
    // Only direct neighbours count: a header is printed if the next band down is a data band, a
    // footer if the band just above is one.
    for (size_t i = 0; i < bands.size(); ++i)
        if (auto* data = dynamic_cast<TfrxMasterData*>(bands[i]))
            RunData(*data, i > 0 ? dynamic_cast<TfrxHeader*>(bands[i - 1]) : nullptr,
                    i + 1 < bands.size() ? dynamic_cast<TfrxFooter*>(bands[i + 1]) : nullptr);
    for (TfrxBand* summary : page.ObjectsOf<TfrxReportSummary>())
        ShowBand(*summary);
    FinishSheet();
}

void CReportEngine::RunData(TfrxMasterData& data, TfrxBand* header, TfrxBand* footer)
{
    // Set before the dataset is looked up, so that a missing one is blamed on this band.
    FPlace = &data;
    const TDataSet* rows = data.DataSetName.isEmpty() ? nullptr : &FReport.GetDataSet(data.DataSetName);
    const int count = rows ? rows->GetRowCount() : data.RowCount;
    // Header and footer are printed within the scope of the first and the last row, so they can
    // show its fields. Without rows neither appears.
    for (int row = 0; row < count; ++row) {
        FLine = row + 1;
        std::optional<CRowScope> scope;
        if (rows)
            scope.emplace(*rows, row);
        if (header && row == 0)
            ShowBand(*header);
        ShowBand(data);
        if (footer && row == count - 1)
            ShowBand(*footer);
    }
}

void CReportEngine::ShowBand(TfrxBand& first)
{
    std::set<const TfrxBand*> shown;
    for (TfrxBand* band = &first; band; band = ChildOf(*band)) {
        Tick();
        // A band met twice in one chain would go on for ever.
        if (!shown.insert(band).second)
            throw EReportError(TranslateMessage("The band \"%1\" is its own child").arg(band->Name));
        // A band that is not to be printed still passes the turn to its child.
        if (BeforePrint(*band))
            PlaceBand(PrepareBand(*band), *band);
        // Placing may have begun a new sheet and set the place to the page; a fault in finding the
        // child belongs to this band.
        FPlace = band;
    }
}

TfrxChild* CReportEngine::ChildOf(const TfrxBand& band) const
{
    if (band.Child.isEmpty())
        return nullptr;
    auto* child = dynamic_cast<TfrxChild*>(FPage->FindObject(band.Child));
    if (!child)
        throw EReportError(TranslateMessage("The page has no child band \"%1\"").arg(band.Child));
    return child;
}

CPreparedBand CReportEngine::PrepareObjects(const TfrxComponent& holder, double height)
{
    CPreparedBand prepared{.Height = std::max(height, 0.0)};
    for (TfrxView* view : holder.ObjectsOf<TfrxView>()) {
        if (!BeforePrint(*view))
            continue;
        auto copy = CloneOf(*view);
        copy->GetData(FReport);
        // The script has run for this printing; the prepared copy must not carry it along.
        copy->OnBeforePrint.clear();
        prepared.Objects.push_back(std::move(copy));
    }
    FPlace = &holder;
    AlignObjects(prepared, FPages.back().TextArea.width());
    return prepared;
}

CPreparedBand CReportEngine::PrepareBand(const TfrxBand& band)
{
    CPreparedBand prepared = PrepareObjects(band, band.Height);
    if (band.Stretched)
        StretchObjects(prepared);
    return prepared;
}

void CReportEngine::PlaceBand(CPreparedBand prepared, const TfrxBand& band)
{
    // The exchange uses the request up, even if the sheet is still empty and no break follows.
    const bool wantsNewPage = std::exchange(FNewPageDue, false) || band.StartNewPage;
    // With a height of 200, MinFreeSpace 50 and 120 left, a band that may split needs 50 and
    // begins here, while one that may not needs 200 and goes to the next sheet. An empty sheet is
    // not broken, as a new one would offer no more room.
    const double needed =
        band.AllowSplit ? std::min(band.MinFreeSpace, prepared.Height) : std::max(band.MinFreeSpace, prepared.Height);
    if (!FSheetIsEmpty && (wantsNewPage || needed > GetFreeSpace() + Tolerance))
        BreakPage(wantsNewPage);
    // A band still too tall is cut, even if it does not allow splitting.
    if (prepared.Height <= GetFreeSpace() + Tolerance)
        Put(std::move(prepared));
    else
        PlaceInPieces(std::move(prepared));
    FSheetIsEmpty = false;
}

void CReportEngine::PlaceInPieces(CPreparedBand rest)
{
    // The first piece takes the uncut copy along; once it is moved away, the pointer is null and
    // marks later pieces as continuations.
    auto whole = std::make_shared<CPreparedBand>(CopyBand(rest));
    const auto putPiece = [&](CPreparedBand piece) {
        // Must precede Put, which advances FY, so that the copy lies where the first piece does.
        if (whole)
            MoveBand(*whole, {FPages.back().TextArea.left(), FY});
        piece.IsContinuation = !whole;
        piece.Whole = std::move(whole);
        Put(std::move(piece));
    };
    do {
        // Splitting is forced only on an empty sheet; elsewhere an object that does not fit can
        // wait for the next one.
        if (CPreparedBand head = SplitBand(rest, GetFreeSpace(), FSheetIsEmpty); !head.Objects.empty()) {
            putPiece(std::move(head));
            FSheetIsEmpty = false;
        }
        if (rest.Objects.empty())
            return;
        // If an empty sheet took nothing, the rest has still moved up, and the next round tries
        // the same sheet again.
        if (!FSheetIsEmpty)
            BreakPage(false);
    } while (rest.Height > GetFreeSpace() + Tolerance);
    putPiece(std::move(rest));
}

void CReportEngine::Put(CPreparedBand prepared)
{
    MoveBand(prepared, {FPages.back().TextArea.left(), FY});
    FY += prepared.Height;
    FPages.back().Bands.push_back(std::move(prepared));
}

void CReportEngine::StartSheet(bool startsSection)
{
    Tick();
    FPlace = FPage;
    const QRectF area = FPage->GetTextArea();
    FPages.push_back({FPage->GetSheetSize(), area, startsSection});
    const TfrxBand* footer = FirstBand<TfrxPageFooter>(*FPage);
    FY = area.top();
    // The footer's height is reserved before it is known whether the footer will be printed.
    FBottom = area.bottom() - (footer ? std::max(footer->Height, 0.0) : 0);
    FSheetIsEmpty = true;

    // FSheetIsEmpty stays true after the header, which does not count as contents.
    if (TfrxBand* header = FirstBand<TfrxPageHeader>(*FPage); header && BeforePrint(*header)) {
        Put(PrepareBand(*header));
        FPages.back().Bands.back().Role = CPreparedBand::PageHeader;
    }
    // Without this, a sheet with no usable height would have bands cut to nothing, sheet after
    // sheet.
    if (GetFreeSpace() < 1)
        throw EReportError(TranslateMessage("The page has no room for its contents"));
}

void CReportEngine::FinishSheet()
{
    if (TfrxBand* footer = FirstBand<TfrxPageFooter>(*FPage); footer && BeforePrint(*footer)) {
        // The footer goes to its reserved strip, however far the sheet is filled.
        FY = FBottom;
        Put(PrepareBand(*footer));
        FPages.back().Bands.back().Role = CPreparedBand::PageFooter;
    }
}

void CReportEngine::BreakPage(bool startsSection)
{
    // The footer must come first: both functions work on the last sheet in FPages.
    FinishSheet();
    StartSheet(startsSection);
}
