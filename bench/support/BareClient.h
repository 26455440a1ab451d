#pragma once

#include "platform/mysql/DBConnection.h"
#include "support/Benchmark.h"

#include <mysql.h>

/// The connector alone, on the link of a connection of ours: the same session and the same thread of the server
/// serve both sides, so that a processor of the server that is slow for a while slows both alike. Like the grid, it
/// keeps a result until the next is asked for.
class CBareClient {
public:
    explicit CBareClient(const TDBConnection& connection) : FLink(connection.GetLink())
    {
        Check(FLink != nullptr, "no connection");
    }

    void Store(const QString& sql, unsigned rowCount)
    {
        FResult.reset();
        Check(mysql_query(FLink, qUtf8Printable(sql)) == 0, "the query failed");
        FResult.reset(mysql_store_result(FLink));
        Check(mysql_num_rows(FResult.get()) == rowCount, "rows are missing");
    }

private:
    MYSQL* FLink;
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> FResult{nullptr, mysql_free_result};
};
