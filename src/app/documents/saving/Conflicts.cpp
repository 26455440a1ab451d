/*
 * Compares what is stored now with the copies the draft took on opening, and looks for another
 * document with the same number and date. What the operator edited plays no part in the first
 * test, apart from deciding which e-documents are to be updated.
 */
#include "app/documents/saving/Conflicts.h"

#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/documents/model/CurrentValues.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/SavePlan.h"

namespace {

bool ContractChanged(const CDBDocument& asRead)
{
    // Loaded with its agreements applied because `dbMainDocument` was read that way. Against the
    // bare record, a contract whose executor an agreement had replaced would look changed.
    const CDBDocument stored = LoadContractInForce(asRead.dc_id);
    return stored.dc_state != asRead.dc_state || !SameExecutor(stored, asRead);
}

bool DocumentChanged(const CDocumentDraft& draft, int dc_id)
{
    // An empty description means no change, so a field that DescribeDocumentChanges leaves out
    // cannot cause a conflict.
    return !DescribeDocumentChanges(
                {DBLoadDocument(dc_id), DBLoadExtParams(dc_id, false), DBLoadDocumentCustomers(dc_id)},
                {draft.dbDocumentOriginal, draft.ExtParamsTextOriginal, draft.dbCustomersOriginal})
                .isEmpty();
}

bool UpdatedEDocumentIsGone(const CDocumentDraft& draft, int dc_id)
{
    const std::vector<CDBEDocument> stored = DBLoadEDocuments(dc_id);
    return std::ranges::any_of(draft.dbEDocuments, [&](const CDBEDocument& row) {
        // Rows with another kind of change are ignored; an update, however, needs its stored row
        // to exist.
        return ChangeOfEDocument(draft, row) == TEDocChange::Update &&
               std::ranges::count(stored, row.ed_id, &CDBEDocument::ed_id) == 0;
    });
}

} // namespace

bool WasChangedMeanwhile(const CDocumentDraft& draft)
{
    // A new agreement is tested through its contract, as it has no stored record of its own.
    if (draft.EditMode == DEM_New_Addition)
        return ContractChanged(draft.dbMainDocument);
    const int dc_id = draft.dbDocumentOriginal.dc_id;
    // A null id means that the draft was not opened from a stored document, so there is nothing to
    // compare.
    return !IS_DB_NULL(dc_id) && (DocumentChanged(draft, dc_id) || UpdatedEDocumentIsGone(draft, dc_id));
}

QString FindDuplicateNumber(const CDBDocument& document, DocumentEditMode mode)
{
    const bool agreement = document.dc_kind == DB_DC_KIND_ADDITION;
    // Documents without a number never clash. Agreements are checked only while being created or
    // edited, contracts in every mode.
    if (document.dc_number.isEmpty() || (agreement && mode != DEM_New_Addition && mode != DEM_Edit))
        return {};
    if (IS_DB_NULL(DBFindDuplicateDocument(document.dc_number, document.dc_date, document.dc_kind, document.dc_id)))
        return {};
    return agreement ? "Угода з таким номером та датою вже існує в базі"
                     : "В базі вже зареєстровано документ з таким номером та датою";
}
