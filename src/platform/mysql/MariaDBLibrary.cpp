/*
 * Fills a table of function pointers from the MariaDB client library and gives callers one shared,
 * constant copy. The first call to the accessor loads the library and looks up each function;
 * later calls only return the finished table.
 */
#include "platform/mysql/MariaDBLibrary.h"

#include "platform/runtime/SharedLibrary.h"

namespace {

// Each name must be paired with the member declared from the same function in the header. A new
// function needs both a member there and a line here; a member without its line stays null, since
// the table starts zeroed, and calling it would crash.
CMariaDBLibrary Load()
{
    // The pointers are used long after this local object is gone, so its destruction must leave
    // the library loaded.
    const CSharedLibrary library("libmariadb.so.3");
    CMariaDBLibrary mariaDB{};
    library.Resolve("mysql_init", mariaDB.init);
    library.Resolve("mysql_options", mariaDB.options);
    library.Resolve("mysql_real_connect", mariaDB.real_connect);
    library.Resolve("mysql_close", mariaDB.close);
    library.Resolve("mysql_ping", mariaDB.ping);
    library.Resolve("mysql_thread_id", mariaDB.thread_id);
    library.Resolve("mysql_get_server_info", mariaDB.get_server_info);
    library.Resolve("mysql_get_socket", mariaDB.get_socket);
    library.Resolve("mysql_rollback", mariaDB.rollback);
    library.Resolve("mysql_free_result", mariaDB.free_result);
    library.Resolve("mysql_affected_rows", mariaDB.affected_rows);
    library.Resolve("mysql_insert_id", mariaDB.insert_id);
    library.Resolve("mysql_stmt_init", mariaDB.stmt_init);
    library.Resolve("mysql_stmt_close", mariaDB.stmt_close);
    library.Resolve("mysql_stmt_prepare", mariaDB.stmt_prepare);
    library.Resolve("mysql_stmt_param_count", mariaDB.stmt_param_count);
    library.Resolve("mysql_stmt_bind_param", mariaDB.stmt_bind_param);
    library.Resolve("mysql_stmt_send_long_data", mariaDB.stmt_send_long_data);
    library.Resolve("mysql_stmt_execute", mariaDB.stmt_execute);
    library.Resolve("mysql_stmt_insert_id", mariaDB.stmt_insert_id);
    library.Resolve("mysql_stmt_affected_rows", mariaDB.stmt_affected_rows);
    library.Resolve("mysql_stmt_errno", mariaDB.stmt_errno);
    library.Resolve("mysql_stmt_error", mariaDB.stmt_error);
    library.Resolve("mysql_real_escape_string", mariaDB.real_escape_string);
    library.Resolve("mysql_real_query", mariaDB.real_query);
    library.Resolve("mysql_field_count", mariaDB.field_count);
    library.Resolve("mysql_store_result", mariaDB.store_result);
    library.Resolve("mysql_use_result", mariaDB.use_result);
    library.Resolve("mysql_more_results", mariaDB.more_results);
    library.Resolve("mysql_next_result", mariaDB.next_result);
    // This member does not follow the C name because errno is a macro in the standard library and
    // would be expanded here.
    library.Resolve("mysql_errno", mariaDB.error_number);
    library.Resolve("mysql_error", mariaDB.error);
    library.Resolve("mysql_fetch_fields", mariaDB.fetch_fields);
    library.Resolve("mysql_num_fields", mariaDB.num_fields);
    library.Resolve("mysql_fetch_row", mariaDB.fetch_row);
    library.Resolve("mysql_fetch_lengths", mariaDB.fetch_lengths);
    return mariaDB;
}

} // namespace

const CMariaDBLibrary& MariaDB()
{
    // Initialisation of a local static runs once, with other threads waiting for it. If Load()
    // throws, the static stays uninitialised, which is why a later call can try again.
    static const CMariaDBLibrary mariaDB = Load();
    return mariaDB;
}
