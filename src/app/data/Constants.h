#pragma once

#include <QString>

/// The codes that the database stores.

/// `dc_kind`
inline constexpr int DB_DC_KIND_DOGOVOR = 1;
inline constexpr int DB_DC_KIND_ADDITION = 2;

/// `dc_state`
inline constexpr int DB_DC_STATE_PROJECT = 1;
inline constexpr int DB_DC_STATE_ACTIVE = 2;
inline constexpr int DB_DC_STATE_COMPLETED = 3;
inline constexpr int DB_DC_STATE_CANCELED = 4;
inline constexpr int DB_DC_STATE_DELETED = 5;

/// "Проект", "Діючий" and so on; empty for what is no state.
QString DocumentStateName(int dc_state);

/// `cust_side`
inline constexpr int DB_CUST_SIDE_CUSTOMER = 1;
inline constexpr int DB_CUST_SIDE_THIRD = 2;

/// `cust_kind` and `of_kind`
inline constexpr int DB_PERSON_KIND_NATURAL = 1;
inline constexpr int DB_PERSON_KIND_LEGAL = 2;

/// The bits of `u_rights`
inline constexpr int DB_U_RIGHT_ADMIN = 0x01;           ///< the action log and the operators
inline constexpr int DB_U_RIGHT_STATISTICS = 0x02;      ///< the stored queries
inline constexpr int DB_U_RIGHT_ALL_FIRMS_QUERY = 0x04; ///< any organisation as a query's parameter
inline constexpr int DB_U_RIGHT_EXPORT = 0x08;          ///< exporting documents
inline constexpr int DB_U_RIGHT_ALL_FIRMS_DOC = 0x10;   ///< any organisation as an agreement's executor
inline constexpr int DB_U_RIGHT_EDIT = 0x20;            ///< creating and editing documents and the own organisation
inline constexpr int DB_U_RIGHT_DELETE = 0x40;          ///< deleting registered documents
inline constexpr int DB_U_RIGHT_CHANGE_EXECUTOR = 0x80; ///< changing the terms of registered documents

/// `al_action`
inline constexpr int DB_AL_ACTION_START = 1;
inline constexpr int DB_AL_ACTION_EXIT = 2;
inline constexpr int DB_AL_ACTION_RECONNECT = 3;
inline constexpr int DB_AL_ACTION_DOC_NEW = 4;
inline constexpr int DB_AL_ACTION_DOC_EDIT = 5;
inline constexpr int DB_AL_ACTION_PROJECT_NEW = 6;
inline constexpr int DB_AL_ACTION_PROJECT_EDIT = 7;
inline constexpr int DB_AL_ACTION_ADDITION_NEW = 8;
inline constexpr int DB_AL_ACTION_ADDITION_EDIT = 9;
inline constexpr int DB_AL_ACTION_PROJECT_DELETE = 10;
inline constexpr int DB_AL_ACTION_DOC_DELETE = 11;

/// `sdf_type`
inline constexpr int DB_SDF_TYPE_INT = 1;
inline constexpr int DB_SDF_TYPE_STRING = 2;
inline constexpr int DB_SDF_TYPE_BLOB = 3;
