// An operator's day ("day/memory"): how much the program's memory grows over rounds of an operator's work through its
// windows against a real server, once warmed up. Every round runs the contract list and views a contract; every
// fifth saves a new contract, every twenty-fifth writes the list to CSV, a contract to PDF and previews it. The
// figure is the steeper of the heap's and the resident memory's growth per 1,000 rounds, fitted over samples.

#include "app/documents/card/MorvekInfoDocumentFrm.h"
#include "app/documents/list/MorvekFramDocuments.h"
#include "app/printing/reports/SelectReportFrm.h"
#include "app/shell/modules/DocumentsModule.h"
#include "platform/mysql/DBQuery.h"
#include "platform/report/preview/PreviewForm.h"
#include "support/card/TestCard.h"
#include "support/shell/RunningProgram.h"

#include "support/Benchmark.h"

#include <QTemporaryDir>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int WarmUpRounds = 200;
constexpr int MeasuredRounds = 1000;
constexpr int SampleEvery = 50;
constexpr double LimitPerThousand = 0.5;

struct CMemory {
    double Heap; ///< in use, in MB
    double Resident;
};

CMemory MeasureMemory()
{
    // Free pages that the allocator keeps would make the resident figure wander with the order of frees.
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    Check(statm && std::fscanf(statm, "%ld %ld", &pages, &resident) == 2, "cannot read /proc/self/statm");
    std::fclose(statm);
    constexpr double MB = 1024.0 * 1024.0;
    return {double(heap.uordblks + heap.hblkhd) / MB, double(resident) * double(sysconf(_SC_PAGESIZE)) / MB};
}

/// The least-squares slope of the values over the rounds, per 1,000 rounds.
double GrowthPerThousand(const std::vector<std::pair<int, double>>& samples)
{
    double meanRound = 0, meanValue = 0;
    for (const auto& [round, value] : samples) {
        meanRound += round;
        meanValue += value;
    }
    meanRound /= double(samples.size());
    meanValue /= double(samples.size());
    double covariance = 0, variance = 0;
    for (const auto& [round, value] : samples) {
        covariance += (round - meanRound) * (value - meanValue);
        variance += (round - meanRound) * (round - meanRound);
    }
    return covariance / variance * 1000;
}

class COperatorsDay {
public:
    COperatorsDay() : FProgram(TTestData::Demo, "admin")
    {
        FList = FProgram.MainForm().FindModule<CDocumentsModule>()->FrameDocuments;
    }

    void Round(int round)
    {
        RunTheList(round);
        ViewAContract();
        if (round % 5 == 0)
            SaveANewContract();
        if (round % 25 == 0) {
            WriteTheListToCsv();
            ExportAContractToPdf();
            PreviewAContract();
        }
        FDialogs.WaitForAll();
        Check(!testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed(), "the operator's work went wrong");
        // The card's confirmation and the number of a saved contract are expected; any other dialog fails.
        FDialogs.Messages.clear();
    }

private:
    void RunTheList(int round)
    {
        Click(Find(FList, "ExecuteBtn"));
        auto& rows = *FList->GetDataSet();
        Check(rows.GetRecordCount() > 0, "the list is empty");
        rows.SetRecNo(1 + round % rows.GetRecordCount());
    }

    void ViewAContract()
    {
        FDialogs.Expect<TInfoDocumentForm>([](TInfoDocumentForm& card) { ClickButton(card, "BtnCancel"); });
        FProgram.Run("ActDocView");
    }

    void SaveANewContract()
    {
        FDialogs.ExpectChoice("Землеустрій");
        FDialogs.Expect<TInfoDocumentForm>([this](TInfoDocumentForm& card) {
            FillContract(card, FDialogs);
            SaveNewContract(card, FDialogs);
        });
        FProgram.Run("ActDocNew");
    }

    void WriteTheListToCsv()
    {
        constexpr int csv = 3;
        FDialogs.ExpectFile(FFolder.filePath("list.csv"), csv);
        FProgram.Run("ActSaveResults");
        Check(QFileInfo(FFolder.filePath("list.csv")).size() > 0, "no CSV file");
    }

    void ExportAContractToPdf()
    {
        FDialogs.Expect<TSelectReportForm>([](TSelectReportForm& form) { ClickButton(form, "PrintBtn"); });
        FDialogs.ExpectFile(FFolder.filePath("contract.pdf"));
        FProgram.Run("ActDocExportPDF");
        Check(QFileInfo(FFolder.filePath("contract.pdf")).size() > 0, "no PDF file");
    }

    void PreviewAContract()
    {
        FDialogs.Expect<TSelectReportForm>([](TSelectReportForm& form) {
            form.PreviewChk->SetChecked(true);
            ClickButton(form, "PrintBtn");
        });
        FDialogs.Expect<TfrxPreviewForm>([](TfrxPreviewForm& preview) { preview.close(); });
        FProgram.Run("ActDocPrint");
    }

    CRunningProgram FProgram;
    CDialogs& FDialogs = FProgram.Dialogs;
    TFrameDocuments* FList;
    const QTemporaryDir FFolder;
};

} // namespace

int main(int argc, char** argv)
{
    // Nothing that the program stores may reach the real user's folders.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        qputenv(variable, home.path().toUtf8());
    QApplication application(argc, argv);
    // A shorter day, for looking into it with a profiler.
    const int measured = argc > 2 ? std::atoi(argv[2]) : MeasuredRounds;
    Check(measured >= SampleEvery, "too short a day to fit a line through");
    const auto start = std::chrono::steady_clock::now();
    COperatorsDay day;
    std::vector<std::pair<int, double>> heap, resident;
    for (int round = 1; round <= WarmUpRounds + measured; ++round) {
        day.Round(round);
        if (round >= WarmUpRounds && (round - WarmUpRounds) % SampleEvery == 0) {
            const CMemory memory = MeasureMemory();
            heap.emplace_back(round, memory.Heap);
            resident.emplace_back(round, memory.Resident);
            std::cerr << "round " << round << ": heap " << memory.Heap << " MB, resident " << memory.Resident << " MB"
                      << std::endl;
        }
    }
    const double heapGrowth = GrowthPerThousand(heap), residentGrowth = GrowthPerThousand(resident);
    const double growth = std::max(heapGrowth, residentGrowth);
    const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    std::cout << std::fixed << std::setprecision(2) << "day/memory " << growth << " MB limit " << LimitPerThousand
              << " (growth per 1,000 rounds after " << WarmUpRounds << ": heap " << heapGrowth << ", resident "
              << residentGrowth << "; " << measured << " rounds, " << minutes << " min)" << std::endl;
    return growth > LimitPerThousand;
}
