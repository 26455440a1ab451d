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

/// Replaces the store's contents with the current operator's options. What was kept on this computer for this
/// operator in this database, while the link was down, is written into the database first, unless the database holds
/// options made later, stored from another computer meanwhile.
void DBLoadOperatorOptions(TCustomOptions& options);
/// Writes the operator's options into the database. While the link is down they are kept on this computer instead,
/// for this operator in this database, until a later call or that operator's next login there writes them; then the
/// result is false.
bool DBSaveOperatorOptions(TCustomOptions& options);
/// Raises once the operator has been logged out: what a dialog then puts into their options would never be stored.
void RequireOperatorForOptions();
