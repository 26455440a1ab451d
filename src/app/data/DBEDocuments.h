#pragma once

#include "app/data/Records.h"
#include "platform/runtime/Exception.h"

class TStream;

/// The picture is more than the server accepts. Nothing was sent, and the message says so to the operator.
DECLARE_EXCEPTION(EImageTooLarge, Exception);

/// Without their pictures, by date, kind and id.
std::vector<CDBEDocument> DBLoadEDocuments(int dc_id);
bool DBEDocumentHasImage(int ed_id);
/// With a file name, the picture of an e-document that is found replaces that file, whole or not at all.
CDBEDocument DBLoadEDocumentToFile(int ed_id, const QString& fileName);

/// The picture is the whole stream; without a stream the stored picture is removed.
int DBSaveEDocument(CDBEDocument& document, TStream* image);
int DBSaveEDocumentFromFile(CDBEDocument& document, const QString& fileName);
/// Writes the record's fields and leaves the stored picture alone.
int DBSaveEDocumentKeepingImage(CDBEDocument& document);
/// Its parameters must be deleted before it.
void DBDeleteEDocument(int ed_id);
