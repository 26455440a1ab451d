#pragma once

#include "app/data/Records.h"

/// Executor organisations with their bank accounts, operators and signers.

/// By short name and id.
std::vector<CDBOwnedFirm> DBLoadOwnedFirms();
CDBOwnedFirm DBLoadOwnedFirm(int of_id);
int DBSaveOwnedFirm(CDBOwnedFirm& firm);

/// By bank code, bank name and account.
std::vector<CDBBankData> DBLoadBankData(int of_id);
int DBSaveBankData(CDBBankData& account);
void DBDeleteBankData(int bd_id);

CDBUser DBLoadUser(int u_id);
CDBUser DBLoadUserByLogin(const QString& login);

CDBOrder DBLoadOrder(int ord_id);
int DBSaveOrder(CDBOrder& order);
/// The operators linked to a signer, by name.
std::vector<CDBUser> DBLoadOrderUsers(int ord_id);
/// The signers linked to an operator, by date and id: those of the organisation whose authority ends after the date
/// or never. A null organisation or date does not restrict.
std::vector<CDBOrder> DBLoadUserOrders(int u_id, int of_id, TDateTime date, bool notCanceledOnly);
void DBLinkUserOrder(int u_id, int ord_id);
void DBUnlinkUserOrder(int u_id, int ord_id);
