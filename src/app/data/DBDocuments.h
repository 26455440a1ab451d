#pragma once

#include "app/data/Records.h"

/// Contracts and agreements, their parties, parameters and numbers. Here and in the other data-access functions a load
/// gives a record that is not loaded when there is no row; a save updates the row or, when the id is null or not
/// found, inserts one, and returns the id, which the record receives too; none opens a transaction of its own.

/// Makes every other workstation's save or deletion of a document wait until this transaction ends, and on a cluster
/// makes one of two such transactions on different nodes fail with a deadlock. It must be the transaction's first
/// statement: a plain read before it would fix a snapshot older than the last saver's commit.
void DBLockDocuments();

CDBDocument DBLoadDocument(int dc_id);
/// The contract's agreements in any state, by date and id.
std::vector<CDBDocument> DBLoadDocumentAdditions(int dc_id);
int DBSaveDocument(CDBDocument& document);
void DBDeleteDocument(int dc_id);

/// The first document of that number, date (null equals null) and kind that is not deleted, or `DB_NULL_INT`.
/// `ignoredId` names a document that does not count.
int DBFindDuplicateDocument(const QString& number, TDateTime date, int kind, int ignoredId = DB_NULL_INT);
/// Every document of that number and kind, whatever its date and state.
std::vector<int> DBDocumentNumberExists(const QString& number, int kind);
/// `DB_NULL_INT` for a counter that was never used.
int DBGetLastDocumentNumber(const QString& key);
void DBSetLastDocumentNumber(const QString& key, int number);

/// By side, position and id.
std::vector<CDBCustomer> DBLoadDocumentCustomers(int dc_id);
int DBSaveCustomer(CDBCustomer& customer);
/// A party's hide marks must be deleted before it.
void DBDeleteCustomer(int cust_id);
void DBDeleteDocumentCustomers(int dc_id);

/// The organisation is no longer offered that party. Does nothing for a null id or a party already hidden.
void DBHideCustomer(int cust_id, int of_id);
void DBDeleteCustomerHiddenMarks(int cust_id);
void DBDeleteDocumentCustomerHiddenMarks(int dc_id);

/// The name=value lines of a document or an e-document, each ending in CR LF, in the order in which they were saved.
QString DBLoadExtParams(int id, bool isEDocument);
/// Replaces them. Empty values are kept; a line without "=" is dropped.
void DBSaveExtParams(int id, bool isEDocument, const QString& text);
