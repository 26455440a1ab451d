/*
 * Builds document drafts in memory for tests, either new with preset fields or loaded from the
 * database, and saves them. Contracts, projects and agreements start from one common base, and a
 * project is a contract with its mode, state and dates replaced. A caller may add electronic
 * documents to a draft before Store plans the save and writes it. New drafts take their user from
 * CurrentUser, so that must be set first.
 */
#include "support/drafts/Drafts.h"

#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/Login.h"
#include "app/documents/model/CurrentValues.h"

namespace {

// The five lists run in parallel: one index means the same electronic document in each, so a row
// must be added to all of them together.
void AppendRow(CDocumentDraft& draft, const CDBEDocument& row, const QString& source, const QString& copy,
               const QString& params)
{
    draft.dbEDocuments.push_back(row);
    draft.EDocFiles.push_back(source);
    draft.EDocTempFiles.push_back(copy);
    draft.EDocExtParams.push_back(params);
    draft.EDocOwn.push_back(true);
}

CDocumentDraft NewDocument(DocumentEditMode mode, int kind)
{
    CDocumentDraft draft;
    draft.EditMode = mode;
    draft.dbDocument.dc_kind = kind;
    draft.dbDocument.dc_state = DB_DC_STATE_ACTIVE;
    draft.dbDocument.dc_date = Date();
    draft.dbDocument.dc_u_id = CurrentUser.u_id;
    draft.dbDocument.dc_ord_id = 1;
    return draft;
}

} // namespace

CDBCustomer LegalPerson(const QString& name, int side)
{
    CDBCustomer person;
    person.cust_side = side;
    person.cust_kind = DB_PERSON_KIND_LEGAL;
    person.cust_name = name;
    person.cust_address = person.cust_code = person.cust_tax_payer = person.cust_authorization = "є";
    person.cust_person_full = person.cust_person_name = person.cust_person_post = "є";
    person.cust_bank_account = person.cust_bank_code = "1";
    return person;
}

CDocumentDraft NewContract()
{
    CDocumentDraft draft = NewDocument(DEM_New, DB_DC_KIND_DOGOVOR);
    CDBDocument& contract = draft.dbDocument;
    contract.dc_term = 30;
    // Agrees with the term of 30 days above; change the two together.
    contract.dc_date_finish = Date() + 30;
    contract.dc_of_id = 1;
    contract.dc_of_bank_account = "2600";
    contract.dc_of_bank_code = "390101";
    contract.dc_price = 1000;
    contract.dc_wk_id = 1;
    draft.dbCustomers = {LegalPerson("Перший")};
    draft.ExtParamsText = "area=5\r\n";
    return draft;
}

CDocumentDraft NewProject()
{
    CDocumentDraft draft = NewContract();
    draft.EditMode = DEM_New_Project;
    draft.dbDocument.dc_state = DB_DC_STATE_PROJECT;
    // Clears both dates that NewContract set, while the term of 30 stays.
    draft.dbDocument.dc_date = draft.dbDocument.dc_date_finish = DB_NULL_DATE;
    return draft;
}

CDocumentDraft NewAgreement(int contractId, const QString& number)
{
    CDocumentDraft draft = NewDocument(DEM_New_Addition, DB_DC_KIND_ADDITION);
    // Read from the database, so the contract must be stored before an agreement to it is drafted.
    draft.dbMainDocument = LoadContractInForce(contractId);
    draft.dbDocument.dc_dc_id_main = contractId;
    draft.dbDocument.dc_number = number;
    CopyExecutor(draft.dbDocument, draft.dbMainDocument);
    return draft;
}

CDocumentDraft OpenStored(int dc_id, DocumentEditMode mode)
{
    CDocumentDraft draft;
    draft.EditMode = mode;
    // The original copies are taken before the state changes below, so a draft opened to terminate
    // or complete differs from its original in state.
    draft.dbDocument = draft.dbDocumentOriginal = DBLoadDocument(dc_id);
    draft.dbMainDocument = DBLoadDocument(draft.dbDocument.dc_dc_id_main);
    draft.dbCustomers = draft.dbCustomersOriginal = DBLoadDocumentCustomers(dc_id);
    draft.ExtParamsText = draft.ExtParamsTextOriginal = DBLoadExtParams(dc_id, false);
    for (const CDBEDocument& row : DBLoadEDocuments(dc_id))
        AppendRow(draft, row, DBEDocumentHasImage(row.ed_id) ? StoredImageMarker : QString(), {},
                  DBLoadExtParams(row.ed_id, true));
    if (mode == DEM_Terminate)
        draft.dbDocument.dc_state = DB_DC_STATE_CANCELED;
    if (mode == DEM_Complete)
        draft.dbDocument.dc_state = DB_DC_STATE_COMPLETED;
    return draft;
}

void AddEDocument(CDocumentDraft& draft, const QString& number, const QString& path)
{
    CDBEDocument row;
    // Gives new rows distinct negative numbers as the list grows: -1 in an empty draft, -3 after
    // two rows.
    row.ed_id = -int(draft.dbEDocuments.size()) - 1;
    row.ed_kind = 1;
    row.ed_number = number;
    AppendRow(draft, row, path, path, "pages=" + number + "\r\n");
}

// The draft itself is left unchanged, so what the writer filled in is found only in the returned
// document.
CDBDocument Store(const CDocumentDraft& draft, bool registering)
{
    const CCardState card{.Caption = "Картка", .MainDocumentText = "від тоді"};
    return CDocumentWriter().Write(draft, PlanSave(draft, card, registering)).Document;
}
