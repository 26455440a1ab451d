#pragma once

#include "platform/mysql/DBConnection.h"
#include "support/Benchmark.h"

#include <mysql.h>

/// The connector alone. Like the grid, it keeps a result until the next is asked for.
class CBareClient {
public:
    explicit CBareClient(const CConnectionParams& params)
    {
        mysql_options(FLink.get(), MYSQL_SET_CHARSET_NAME, "utf8");
        Check(mysql_real_connect(FLink.get(), qPrintable(params.Server), qPrintable(params.UserName), "",
                                 qPrintable(params.Database), params.Port, nullptr, 0),
              "no connection");
    }

    void Run(const QString& sql) { Check(mysql_query(FLink.get(), qUtf8Printable(sql)) == 0, "the query failed"); }

    void Store(const QString& sql, unsigned rowCount)
    {
        FResult.reset();
        Run(sql);
        FResult.reset(mysql_store_result(FLink.get()));
        Check(mysql_num_rows(FResult.get()) == rowCount, "rows are missing");
    }

private:
    std::unique_ptr<MYSQL, decltype(&mysql_close)> FLink{mysql_init(nullptr), mysql_close};
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> FResult{nullptr, mysql_free_result};
};
