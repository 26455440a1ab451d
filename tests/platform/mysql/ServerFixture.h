#pragma once

#include "platform/mysql/DBQuery.h"
#include "support/database/TestServer.h"
#include "support/main/Testing.h"

/// A connection to an empty database.
class CServerFixture : public testing::Test {
protected:
    /// What the server's own client prints, without the last line break.
    QString Judge(const QString& sql) { return Server.RunSql(sql, "probe").trimmed(); }

    template <class Action>
    static EUnifiedDBException FailureOf(Action action)
    {
        try {
            action();
        } catch (const EUnifiedDBException& error) {
            return error;
        }
        return {0, "nothing raised"};
    }

    CTestServer& Server = CTestServer::Instance();
    std::unique_ptr<TDBConnection> Link = Server.CreateDatabase("probe");
};
