#pragma once

#include "platform/report/Report.h"
#include "platform/report/engine/Progress.h"
#include "platform/report/model/Bands.h"

/// One preparation of a report: runs its script, prints its bands and breaks the pages. Scripts know it as `Engine`.
class CReportEngine : public TfsObject {
public:
    explicit CReportEngine(TfrxReport& report);
    ~CReportEngine() override;
    QString ClassName() const override { return "TfrxEngine"; }

    TfrxPreviewPages Run();
    Variant Calc(const QString& expression);
    /// The path of the object that the engine is, or was last, working on.
    QString DescribePlace() const;

private:
    // EngineValues.cpp
    void PublishNames();
    void StartScript();
    void RunScript(const std::function<void()>& action);
    /// Runs the object's event, and tells whether the object is to be printed after that.
    bool BeforePrint(TfrxComponent& object);
    std::optional<Variant> FindValue(const QString& name) const;
    std::optional<Variant> FindField(const QString& expression) const;
    void Tick();

    // Engine.cpp
    void RunTemplate();
    void NumberPages();
    void RunPage(TfrxReportPage& page);
    void RunData(TfrxMasterData& data, TfrxBand* header, TfrxBand* footer);
    void ShowBand(TfrxBand& first);
    TfrxChild* ChildOf(const TfrxBand& band) const;
    CPreparedBand PrepareObjects(const TfrxComponent& holder, double height);
    CPreparedBand PrepareBand(const TfrxBand& band);
    void PlaceBand(CPreparedBand prepared, const TfrxBand& band);
    void PlaceInPieces(CPreparedBand rest);
    void Put(CPreparedBand prepared);
    void StartSheet(bool startsSection);
    void FinishSheet();
    void BreakPage(bool startsSection);
    double GetFreeSpace() const { return FBottom - FY; }
    int GetPageNumber() const { return int(FPages.size() - FFirstPageOfCopy); }

    TfrxReport& FReport;
    /// The report's objects and classes, which stand behind the script's own names.
    TfsScript FNames;
    CReportProgress FProgress;
    const TfrxComponent* FPlace;

    TfrxPreviewPages FPages;
    TfrxReportPage* FPage = nullptr;
    double FY = 0, FBottom = 0;
    bool FSheetIsEmpty = true;
    bool FNewPageDue = false;

    int FCopy = 0, FLine = 0;
    size_t FFirstPageOfCopy = 0;
    /// The pages of each copy, as the previous run counted them.
    std::map<int, int> FTotalPages;
};
