#pragma once

#include <mysql.h>

/// The functions of the MariaDB client library that the program calls, from the library as it is loaded at their
/// first use (SharedLibrary.h): with the TLS libraries that it draws in, it would otherwise be loaded and bound at
/// every start, before anybody has asked to log in.
struct CMariaDBLibrary {
    decltype(&mysql_init) init;
    decltype(&mysql_options) options;
    decltype(&mysql_real_connect) real_connect;
    decltype(&mysql_close) close;
    decltype(&mysql_ping) ping;
    decltype(&mysql_thread_id) thread_id;
    decltype(&mysql_get_server_info) get_server_info;
    decltype(&mysql_get_socket) get_socket;
    decltype(&mysql_rollback) rollback;
    decltype(&mysql_free_result) free_result;
    decltype(&mysql_affected_rows) affected_rows;
    decltype(&mysql_insert_id) insert_id;
    decltype(&mysql_stmt_init) stmt_init;
    decltype(&mysql_stmt_close) stmt_close;
    decltype(&mysql_stmt_prepare) stmt_prepare;
    decltype(&mysql_stmt_param_count) stmt_param_count;
    decltype(&mysql_stmt_bind_param) stmt_bind_param;
    decltype(&mysql_stmt_send_long_data) stmt_send_long_data;
    decltype(&mysql_stmt_execute) stmt_execute;
    decltype(&mysql_stmt_insert_id) stmt_insert_id;
    decltype(&mysql_stmt_affected_rows) stmt_affected_rows;
    decltype(&mysql_stmt_errno) stmt_errno;
    decltype(&mysql_stmt_error) stmt_error;
    decltype(&mysql_real_escape_string) real_escape_string;
    decltype(&mysql_real_query) real_query;
    decltype(&mysql_field_count) field_count;
    decltype(&mysql_store_result) store_result;
    decltype(&mysql_use_result) use_result;
    decltype(&mysql_more_results) more_results;
    decltype(&mysql_next_result) next_result;
    decltype(&mysql_errno) error_number;
    decltype(&mysql_error) error;
    decltype(&mysql_fetch_fields) fetch_fields;
    decltype(&mysql_num_fields) num_fields;
    decltype(&mysql_fetch_row) fetch_row;
    decltype(&mysql_fetch_lengths) fetch_lengths;
};

/// Loads the library the first time; a library that cannot be loaded raises `Exception`, and the next call tries
/// again. Safe from any thread.
const CMariaDBLibrary& MariaDB();
