#include "Evaluation.h"
#include "app/data/Sql.h"
#include "platform/system/Folders.h"
#include "platform/ui/Guard.h"
#include "support/shell/RunningProgram.h"

#include <QDir>

namespace {

void StoreBlob(const QString& name, const QByteArray& bytes)
{
    Sql("insert into sys_defines (sdf_name, sdf_type, sdf_blob) values ('" + name + "', 3, x'" + bytes.toHex() + "')");
}

void StoreLibrary(const QString& name)
{
    const QTemporaryDir folder;
    OutputOf(C_COMPILER, {"-shared", "-fPIC", "-I", SourcePath("src/app/printing/libraries"), "-o",
                          folder.filePath("library.so"), SourcePath("tests/app/printing/values/stored-library.c")});
    StoreBlob(name, ReadFileBytes(folder.filePath("library.so")));
}

/// Other programs of this user may share the folder, so the files are those that this process has mapped.
QStringList LoadedFiles()
{
    QStringList files;
    for (const QString& line : QString(ReadFileBytes("/proc/self/maps")).split('\n'))
        if (line.contains(QDir(PrivateTempFolder()).canonicalPath()))
            files << line.mid(line.indexOf('/'));
    files.removeDuplicates();
    return files;
}

} // namespace

TEST(SqlFunctions, ReadValuesRowsAndCounts)
{
    const CAppData data;
    const QString firms = "' select of_id, of_of_id_parent, '''' from owned_firms order by 1'";
    ExpectValues({
        {"CountRowsForSQLQuery(" + firms + ")", "6"},
        {"CountRowsForSQLQuery('select 1 from users where false')", "0"},
        {"ExecuteSQLQueryForSingleValue(" + firms + ", 5)", "6"},
        {"ExecuteSQLQueryForSingleValue(" + firms + ", 6)", "<unassigned>"},
        {"ExecuteSQLQueryForSingleValue(" + firms + ", -5) + ExecuteSQLQueryForSingleValue(" + firms + ", True)", "2"},
        {"ExecuteSQLQueryForRow(" + firms + ")[1]", "<null>"},
        {"ExecuteSQLQueryForRow(" + firms + ", 3)[1]", "2"},
        {"ExecuteSQLQueryForRow(" + firms + ")[2]", ""},
        {"ExecuteSQLQueryForRow(" + firms + ", 9)", "<unassigned>"},
        {"ExecuteSQLQueryForRow('select 12.50')[0] * 2", "25"},
        {"ExecuteSQLQueryForSingleValue('select date ''2024-02-28''') + 1", "29.02.2024"},
        {"ExecuteSQLQueryForRow('  ')", "error: CValueProcessorDBFunc: Відсутній текст запиту"},
    });
    EXPECT_TRUE(Evaluated("CountRowsForSQLQuery('select * from nowhere')").contains("nowhere"));

    const CTransactionScope transaction(*DBDM);
    DBExecute("update users set u_name='не збережено' where u_id=1");
    EXPECT_EQ(Evaluated("ExecuteSQLQueryForSingleValue('select u_name from users where u_id=1')"), "не збережено");
}

TEST(SqlFunctions, GiveNothingForAStatementWithoutAResultAfterRunningIt)
{
    const CAppData data;
    const QString bump = "'update users set u_comment=concat(ifnull(u_comment, ''''), ''+'') where u_id=1'";
    ExpectValues({
        {"ExecuteSQLQueryForSingleValue(" + bump + ")", "<unassigned>"},
        {"ExecuteSQLQueryForRow(" + bump + ", 1)", "<unassigned>"},
        {"CountRowsForSQLQuery(" + bump + ")", "0"},
        {"ExecuteSQLQueryForSingleValue('set @seen = 5')", "<unassigned>"},
        {"ExecuteSQLQueryForSingleValue('select @seen')", "5"},
    });
    EXPECT_TRUE(SqlText("select u_comment from users where u_id=1").endsWith("+++"));
    EXPECT_TRUE(Evaluated("ExecuteSQLQueryForSingleValue('update nowhere set x=1')").contains("nowhere"));
}

TEST(StoredLibraries, AnswerEachKindOfCallUntilTheNextConnect)
{
    CRunningProgram program;
    StoreLibrary("Calc");
    StoreBlob("Hollow", {});
    StoreBlob("Garbage", "not a library");
    const QString error = "error: CValueProcessorDllFunc: ";
    ExpectValues({
        {"CallExternalFunctionInteger('Calc', 'Sum', [1, [2, 3], True])", "5"},
        {"CallExternalFunctionInteger('CALC', 'TypeOf', Unassigned)", "0"},
        {"CallExternalFunctionInteger('Calc', 'TypeOf', Date)", "7"},
        {"CallExternalFunctionDouble('Calc', 'Half', 0.5)", "0,25"},
        {"CallExternalFunctionString('Calc', 'Echo', 'Ґанок')", "Ґанок"},
        {"CallExternalFunctionString('Calc', 'Echo', '')", ""},
        {"CallExternalFunctionInteger('Calc', 'Sum', 1)", error + "Невірна кількість параметрів фунції Calc:Sum"},
        {"CallExternalFunctionString('Calc', 'Echo', 1)", error + "Невідома помилка фунції Calc:Echo"},
        {"CallExternalFunctionInteger('Calc', 'sum', 1)", error + "Не знайдено фунцію Calc:sum"},
        {"CallExternalFunctionInteger('Calc', 'abort', 1)", error + "Не знайдено фунцію Calc:abort"},
        {"CallExternalFunctionInteger('Calc', 'NotAFunction', 1)", error + "Не знайдено фунцію Calc:NotAFunction"},
        {"CallExternalFunctionInteger('Absent', 'f', 1)", error + "не знайдено dll Absent"},
        {"CallExternalFunctionInteger('Hollow', 'f', 1)", error + "не знайдено dll Hollow"},
        {"CallExternalFunctionInteger('Garbage', 'f', 1)", error + "не завантаажено dll Garbage"},
    });

    const auto countCall = [] {
        return EvaluateScriptExpression("CallExternalFunctionInteger('calc', 'Calls', 0)", Head(), {});
    };
    const std::function<void()> connects[] = {
        [&] {
            program.Data.KillConnection();
            program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
            RunGuarded([] { DBGetServerTime(); });
        },
        [&] { program.LogIn("operator"); },
    };
    for (const auto& connect : connects) {
        EXPECT_EQ(countCall(), Variant(1));
        EXPECT_EQ(countCall(), Variant(2));
        const QStringList files = LoadedFiles();
        ASSERT_EQ(files.size(), 1);
        ASSERT_TRUE(QFile::exists(files[0]));
        connect();
        EXPECT_FALSE(QFile::exists(files[0]));
        EXPECT_TRUE(LoadedFiles().isEmpty());
    }
}
