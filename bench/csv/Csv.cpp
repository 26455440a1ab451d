// 200,000 rows by 8 columns from an open grid to a CSV file, against the server's own client writing the same query.

#include "CommonForms/ServerWaitNote.h"
#include "Controls/grid/DBGridExt.h"
#include "export/SaveGrid.h"
#include "platform/dataset/DataSource.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/FileStream.h"
#include "support/database/ContractRows.h"
#include "support/database/TestServer.h"

#include "support/Benchmark.h"

#include <QProcess>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    constexpr int rowCount = 200'000, csvKind = 3;
    const QString sql = "select * from contracts";
    QApplication application(argc, argv);
    // Ours waits for the server as the program does, on the connection's own thread.
    InstallServerWaitNote();
    RegisterSaveGridKinds();
    const auto connection = CTestServer::Instance().CreateDatabase("bench");
    CreateContractRows(*connection, rowCount);

    // With the formats that the program's queries have.
    TDBQuery query(*connection, sql);
    query.DisplayFormats = {.Integer = ",0", .Float = ",0.00", .Date = "dd.mm.yyyy", .DateTime = "dd.mm.yyyy hh:nn:ss"};
    query.Open();
    TDataSource source;
    source.SetDataSet(&query);
    TDBGridExt grid;
    grid.SetDataSource(&source);

    const QTemporaryDir folder;
    const QString ourFile = folder.filePath("ours.csv"), theirFile = folder.filePath("theirs.txt"),
                  quickFile = folder.filePath("quick.txt");
    const auto ours = [&] { SaveGridToFileByKind(&grid, grid.GetColumns(), ourFile, csvKind); };
    // The client as a user would run it: holding the whole result first, and row by row ("--quick").
    const auto client = [&](const QString& file, const QStringList& options) {
        return [&, file, options] {
            QProcess process;
            process.setStandardOutputFile(file);
            process.start("mariadb",
                          CTestServer::Instance().ClientArguments("bench") + options + QStringList{"-e", sql});
            process.waitForFinished(-1);
        };
    };
    const int result = CompareTimes(
        "csv", ours,
        {{"", 1.0, client(theirFile, {"--batch"})}, {"quick", 1.30, client(quickFile, {"--batch", "--quick"})}});
    const auto lines = [](const QString& file) { return LoadFile(file).count('\n'); };
    const bool complete = lines(ourFile) > rowCount && lines(theirFile) >= rowCount && lines(quickFile) >= rowCount;
    return complete ? result : 2;
}
