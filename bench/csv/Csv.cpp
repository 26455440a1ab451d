// 200,000 rows by 8 columns from an open grid to a CSV file, against the server's own client writing the same query.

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
    const QString ourFile = folder.filePath("ours.csv"), theirFile = folder.filePath("theirs.txt");
    const auto ours = [&] { SaveGridToFileByKind(&grid, grid.GetColumns(), ourFile, csvKind); };
    const auto reference = [&] {
        QProcess client;
        client.setStandardOutputFile(theirFile);
        client.start("mariadb", CTestServer::Instance().ClientArguments("bench") + QStringList{"--batch", "-e", sql});
        client.waitForFinished(-1);
    };
    const int result = CompareTimes("csv", 2.0, ours, reference);
    const bool complete = LoadFile(ourFile).count('\n') > rowCount && LoadFile(theirFile).count('\n') >= rowCount;
    return complete ? result : 2;
}
