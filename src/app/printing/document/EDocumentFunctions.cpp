/*
 * Answers script questions about a single e-document, chosen by its zero-based number in the first
 * argument. OfEDocument wraps a reader, which is either a function or a pointer to a field, into
 * an answer that looks the record up and falls back on a fixed value when the number is out of
 * range.
 */
#include "app/data/Caches.h"
#include "app/printing/document/DocumentFunctions.h"

namespace {

QString KindName(const CDBEDocument& eDocument)
{
    return FindEDocumentKind(EDocumentKinds, eDocument.ed_kind).ek_name;
}

QString FullName(const CDBEDocument& eDocument)
{
    // The date and the number are added only when present: kind "Акт" with both gives "Акт від
    // 31.12.2026 №5", and with neither just "Акт".
    QString name = KindName(eDocument);
    if (!IS_DB_NULL(eDocument.ed_date))
        name += " від " + DocumentDateText(eDocument.ed_date);
    if (!eDocument.ed_number.isEmpty())
        name += " №" + eDocument.ed_number;
    return name;
}

/// What `read` gives for the e-document that the call names.
template <class Read>
CDocumentFunction::TAnswer OfEDocument(Read read, Variant outOfRange)
{
    // std::invoke lets one template take both functions and field pointers. Everything is captured
    // by value because the answer outlives this call.
    return [=](TCall call) { return call.EDocument() ? Variant(std::invoke(read, *call.EDocument())) : outOfRange; };
}

} // namespace

TDocumentFunctions EDocumentFunctions()
{
    // Each fallback has to suit the declared result: 0 for a kind or an id, DB_NULL_DATE for a
    // date, false for a flag.
    return {
        {"dc_edocs_count", "(): Integer", "Повертає кількість електронних документів до договору",
         [](TCall call) { return call.EDocumentCount(); }},
        {"dc_edoc_name", "(edoc_number: Integer): String", "Повертає опис електронного документу до договору",
         OfEDocument(FullName, "")},
        {"dc_edoc_kind", "(edoc_number: Integer): Integer", "Повертає вид електронного документу до договору",
         OfEDocument(&CDBEDocument::ed_kind, 0)},
        {"dc_edoc_id", "(edoc_number: Integer): Integer", "Повертає ID електронного документу до договору",
         OfEDocument(&CDBEDocument::ed_id, 0)},
        {"dc_edoc_kind_name", "(edoc_number: Integer): String",
         "Повертає назву виду електронного документу до договору", OfEDocument(KindName, "")},
        {"dc_edoc_number", "(edoc_number: Integer): String", "Повертає номер електронного документу до договору",
         OfEDocument(&CDBEDocument::ed_number, "")},
        {"dc_edoc_date", "(edoc_number: Integer): TDateTime", "Повертає дату електронного документу до договору",
         OfEDocument(&CDBEDocument::ed_date, DB_NULL_DATE)},
        {"dc_edoc_canceled", "(edoc_number: Integer): Boolean",
         "Повертає ознаку скасованості електронного документу до договору",
         OfEDocument(&CDBEDocument::ed_canceled, false)},
    };
}
