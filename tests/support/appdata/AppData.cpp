/*
 * Builds the surroundings of one test: a temporary program folder, a reset database, a data module
 * and, unless the login is empty, a logged-in operator. Install has to precede LogIn, which takes
 * its connection from the paths.ini written there and logs in through the server account created
 * there. The program path and the login outlive any one object, so the constructor clears what an
 * earlier test left and the destructor logs out and lifts the path override.
 */
#include "support/appdata/AppData.h"

#include "Common/pack/DataPack.h"
#include "Common/pack/DatabaseAccounts.h"
#include "app/data/Caches.h"
#include "app/data/KeptOptions.h"
#include "app/data/Session.h"
#include "platform/charts/ChartFigure.h"
#include "platform/pdfview/PdfViewer.h"
#include "platform/printer/PrinterSession.h"
#include "platform/qrcode/QRCodeSymbol.h"
#include "platform/runtime/IniFile.h"
#include "platform/system/Folders.h"
#include "support/database/TestServer.h"

#include <QDir>

namespace {

const CDatabaseAccount SharedAccount{"morvek", "shared-secret"};
constexpr const char* AccountKey = "test-key";

// Both definitions lead to the same server and database, since arg() replaces every occurrence of
// a marker. Only the first names an account, "main", the entry that Install writes into the data
// pack.
QString PathsIniText()
{
    return QString("[Common]\nFDConnectionsCount=2\n"
                   "[FDConnection0]\nCaption=Спільний запис\n"
                   "[FDConnection0\\DB]\nServer=127.0.0.1\nPort=%1\nDatabase=%2\nAccount=main\n"
                   "[FDConnection1]\nCaption=Власний запис\n"
                   "[FDConnection1\\DB]\nServer=127.0.0.1\nPort=%1\nDatabase=%2\n"
                   "[Connection]\nAccountKey=%3\n")
        .arg(CTestServer::Instance().GetPort())
        .arg(TestDatabaseName, AccountKey);
}

} // namespace

QString DemoPassword(const QString& login)
{
    return login == "admin" || login == "operator" ? login : "demo";
}

CAppData::CAppData(TTestData data, const QString& login)
{
    DBLogout();
    // What the program keeps for its next start must not reach the next test.
    QDir(PrivateDataFolder()).removeRecursively();
    ResetTestDatabase(data);
    // An earlier test may have ended with its link down.
    QDir(KeptOptions::Folder()).removeRecursively();
    Install();
    // An existing module is used as it is and FDataModule stays empty, so this object destroys
    // only a module it made itself.
    if (!DBDM)
        FDataModule = std::make_unique<TDBDM>();
    if (!login.isEmpty())
        LogIn(login);
}

CAppData::~CAppData()
{
    // Members are destroyed after this body, so the logout still finds the data module and the
    // folder in place.
    DBLogout();
    OverrideProgramPath({});
}

void CAppData::Install()
{
    OverrideProgramPath(GetProgramFolder() + "Morvek");
    WriteFileBytes(GetProgramFolder() + "paths.ini", PathsIniText().toUtf8());
    QFile::copy(BuiltPath("Morvek.dtpz"), DataPackFileName());
    for (const char* module : {ChartModuleFile, PdfViewerModuleFile, PrinterModuleFile, QRCodeModuleFile})
        QFile::link(BuiltPath(module), GetProgramFolder() + module);
    // Goes into the copied pack, so the copy must come first. The key has to be the one in
    // paths.ini.
    WriteDatabaseAccount(DataPackFileName(), "main", SharedAccount, AccountKey);
    CreateServerAccount(SharedAccount.Name, SharedAccount.Password);
}

void CAppData::LogIn(const QString& login)
{
    DBLogin({g_PathsIni.ConnectionParameters(SharedAccountConnection), login, DemoPassword(login)});
    DBSetSessionVariables();
    DBLoadCaches();
}

void CAppData::CreateServerAccount(const QString& name, const QString& password)
{
    // Replacing an account that exists would drop it for a moment, and a node of a cluster that applies the change
    // later would refuse a login meanwhile.
    Sql(QString("create user if not exists '%1'@'%' identified by '%2'").arg(name, password));
    // The statement above leaves an existing account as it was, old password included, so the
    // password is set here in either case.
    Sql(QString("alter user '%1'@'%' identified by '%2'").arg(name, password));
    Sql(QString("grant all on %1.* to '%2'@'%'").arg(TestDatabaseName, name));
    if (!name.isEmpty())
        CTestServer::Instance().WaitUntilEveryNodeAdmits(name, password);
}

void CAppData::KillConnection()
{
    CTestServer::Instance().Kill(DBDM->MainDatabase);
}

void CAppData::SetPathsIniValue(const QString& section, const QString& key, const QString& value)
{
    TIniFile(GetProgramFolder() + "paths.ini").WriteString(section, key, value);
}
