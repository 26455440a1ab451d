#pragma once

#include <QString>

class TCustomOptions;

/// The steps that follow a login.

struct CDBVersionCheck {
    QString Mismatch; ///< for the operator; empty when the versions agree or the database names none
    bool MayWork = true;
};

/// Compares the system variable `DB_VERSION` with the program's version. On a mismatch, work may go on only when
/// paths.ini has `AllowWrongDBVersion`.
CDBVersionCheck DBCheckVersion();

/// Makes the server keep an idle link for twice the inactivity time-out, and lets lists of parties be long enough.
void DBSetSessionVariables();

/// Replaces the store's contents with the current operator's options.
void DBLoadOperatorOptions(TCustomOptions& options);
void DBSaveOperatorOptions(TCustomOptions& options);
/// Raises once the operator has been logged out: what a dialog then puts into their options would never be stored.
void RequireOperatorForOptions();
