/*
 * Loads and saves e-documents, handling the picture in ed_image apart from the record's other
 * fields. Pictures pass through streams: into a replacement file on loading, out of a file or a
 * caller's stream on saving. Both ways of saving a picture meet in DBSaveEDocument, which checks
 * its size before the record is written.
 */
#include "app/data/DBEDocuments.h"

#include "app/data/Sql.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Numbers.h"

namespace {

/// The server would answer an oversized packet by dropping the link, or take a picture that it cannot send back.
void RefuseOversizedImage(int64_t size)
{
    constexpr int64_t roomForOtherColumns = 4096;
    // With max_allowed_packet at 16777216, the largest picture accepted is 16777216 - 4096 =
    // 16773120 bytes.
    const int64_t limit = DBSelect("select @@max_allowed_packet")->GetField(0)->GetAsLargeInt() - roomForOtherColumns;
    if (size <= limit)
        return;
    const auto megabytes = [](int64_t bytes) { return FormatFloat("0.#", bytes / 1048576.0); };
    throw EImageTooLarge(QString("Файл електронного документу завеликий (%1 МБ): сервер приймає файли до %2 МБ.")
                             .arg(megabytes(size), megabytes(limit)));
}

} // namespace

std::vector<CDBEDocument> DBLoadEDocuments(int dc_id)
{
    // The columns come from the table description because "select *" would fetch every picture
    // along with the list.
    return DBSelectRecords<CDBEDocument>(SelectFrom(CDBEDocument().Table()) +
                                             "where ed_dc_id=:dc_id order by ed_date, ed_kind, ed_id",
                                         {{"dc_id", dc_id}});
}

bool DBEDocumentHasImage(int ed_id)
{
    return !DBSelect("select ed_id from edocs where ed_id=:ed_id and ed_image is not null", {{"ed_id", ed_id}})
                ->IsEmpty();
}

CDBEDocument DBLoadEDocumentToFile(int ed_id, const QString& fileName)
{
    if (fileName.isEmpty())
        return DBLoadRecord<CDBEDocument>(ed_id);
    TReplacingFileStream file(fileName);
    const auto document = DBLoadRecord<CDBEDocument>(ed_id, "ed_image", &file);
    // Without the commit the existing file stays as it was, so an id that is not found does not
    // destroy it.
    if (document.IsLoaded())
        file.Commit();
    return document;
}

int DBSaveEDocument(CDBEDocument& document, TStream* image)
{
    if (image)
        RefuseOversizedImage(image->GetSize());
    return DBSaveRecord(document, "ed_image", image);
}

int DBSaveEDocumentFromFile(CDBEDocument& document, const QString& fileName)
{
    TFileStream file(fileName, fmOpenRead);
    return DBSaveEDocument(document, &file);
}

int DBSaveEDocumentKeepingImage(CDBEDocument& document)
{
    // Naming no stream column is what spares the picture; passing "ed_image" with a null stream
    // would clear it.
    return DBSaveRecord(document);
}

void DBDeleteEDocument(int ed_id)
{
    DBExecute("delete from edocs where ed_id=:ed_id", {{"ed_id", ed_id}});
}
