#pragma once

#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "support/appdata/TestDatabase.h"
#include "support/main/Testing.h"

#include <QTemporaryDir>

/// An installed program at work: its database freshly reset, a program folder of its own with paths.ini and a data
/// pack, `DBDM`, an operator logged in and the caches loaded. Benchmarks may use it too.
///
///     TEST(Signers, AreListed) { CAppData data; ... EXPECT_EQ(SqlInt("select count(*) from orders"), 7); }
class CAppData {
public:
    /// The definitions in its paths.ini.
    static constexpr int SharedAccountConnection = 0;
    static constexpr int OwnAccountConnection = 1;

    /// The logins are listed in db/README.md; with an empty one nobody logs in.
    explicit CAppData(TTestData data = TTestData::Firm, const QString& login = "admin");
    ~CAppData();

    /// Logs a demo operator in through the shared account, in place of the present one, and loads the caches.
    void LogIn(const QString& login);
    /// Gives a server account with that password all rights on the database, for the other way to log in.
    void CreateServerAccount(const QString& name, const QString& password);
    /// Breaks the link of `DBDM` from the server's side.
    void KillConnection();

    /// With a trailing "/".
    QString GetProgramFolder() const { return FFolder.path() + "/"; }
    void SetPathsIniValue(const QString& section, const QString& key, const QString& value);

private:
    void Install();

    QTemporaryDir FFolder;
    std::unique_ptr<TDBDM> FDataModule;
};

/// The password of an operator of the demo data.
QString DemoPassword(const QString& login);
