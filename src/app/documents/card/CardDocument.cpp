/*
 * Opens a document card's data in two steps: SetMode reduces the requested mode to flags and an
 * edit mode, and Load reads the records and fills in defaults. Load branches on those flags, so
 * SetMode must run first. Contracts being created, new agreements and stored documents take
 * separate paths, which meet again where the editable terms are decided and the related documents
 * are read. A document that is absent from the database ends the opening with an exception.
 */
#include "app/documents/card/CardDocument.h"

#include "Common/Expectation.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBOrganisations.h"
#include "app/data/DBSysDefines.h"
#include "app/data/Login.h"
#include "app/documents/model/CurrentValues.h"
#include "platform/runtime/Text.h"

void CCardDocument::SetMode(int dc_id, DocumentEditMode mode, int eDocKind)
{
    AddEDocOnShow = mode == DEM_Add_EDoc;
    AddEDocKind = AddEDocOnShow ? eDocKind : DB_NULL_INT;
    FromDeleted = mode == DEM_New_From_Deleted;
    EditMode = AddEDocOnShow ? DEM_Edit : mode;
    // Checked while EditMode may still be DEM_New_From_Deleted, so that mode must bring a dc_id
    // too; after the change to DEM_New below, a null id would pass.
    EXPECTATION(!IS_DB_NULL(dc_id) || EditMode == DEM_New || EditMode == DEM_New_Project);
    if (FromDeleted)
        EditMode = DEM_New;
}

void CCardDocument::Load(int dc_id)
{
    if (FromDeleted)
        LoadSourceDocument(dc_id);
    else if (EditMode != DEM_New && EditMode != DEM_New_Project)
        LoadStoredDocument(dc_id);

    if (IsCreationMode())
        StartContract();
    else if (EditMode == DEM_New_Addition)
        StartAgreement();
    else if (EditMode == DEM_Complete)
        dbDocument.dc_state = DB_DC_STATE_COMPLETED;
    else if (EditMode == DEM_Terminate)
        dbDocument.dc_state = DB_DC_STATE_CANCELED;

    // Must precede LoadRelatedDocuments, which reads MainTermsEditable to choose what to load.
    DecideWhatIsEditable();
    LoadRelatedDocuments();
    GlobalDocScript = DBGetSysDefineBlobAsWideString("GLOBAL_DOC_SCRIPT", false);
    EDocGridExtData = Trim(DBGetSysDefineBlobAsWideString("EDOC_GRID_EXT_DATA", false));
    DisableImages = DBGetSysDefineInt("DISABLE_DOCUMENT_IMAGES", true) != 0;
}

void CCardDocument::LoadSourceDocument(int dc_id)
{
    const CDBDocument& source = dbSourceDocument = DBLoadDocument(dc_id);
    if (!source.IsLoaded())
        throw Exception("Вихідний документ відсутній в базі");
    if (source.dc_number.isEmpty())
        throw Exception("Вихідний документ не має номеру");
    if (!IS_DB_NULL(DBFindDuplicateDocument(source.dc_number, source.dc_date, DB_DC_KIND_DOGOVOR)))
        throw Exception("В базі вже зареєстровано документ з таким номером та датою");
    // The mode is named outright because SetMode has already turned EditMode into DEM_New.
    RefuseUnfitDocument(DEM_New_From_Deleted, source.dc_kind, source.dc_state);
}

void CCardDocument::LoadStoredDocument(int dc_id)
{
    dbDocument = DBLoadDocument(dc_id);
    if (!dbDocument.IsLoaded())
        throw Exception("Документ відсутній в базі");
    RefuseUnfitDocument(EditMode, dbDocument.dc_kind, dbDocument.dc_state);
    ExtParamsText = DBLoadExtParams(dc_id, false);
    dbCustomers = DBLoadDocumentCustomers(dc_id);
    EXPECTATION(dbCustomers.size() || dbDocument.dc_kind != DB_DC_KIND_DOGOVOR);
    // What was read here is the contract, which StartAgreement moves aside; the new agreement has
    // no stored state to keep as an original.
    if (EditMode == DEM_New_Addition)
        return;
    dbDocumentOriginal = dbDocument;
    dbCustomersOriginal = dbCustomers;
    ExtParamsTextOriginal = ExtParamsText;
}

void CCardDocument::StartContract()
{
    dbDocument.dc_kind = DB_DC_KIND_DOGOVOR;
    dbDocument.dc_state = EditMode == DEM_New_Project ? DB_DC_STATE_PROJECT : DB_DC_STATE_ACTIVE;
    dbDocument.dc_number = FromDeleted ? dbSourceDocument.dc_number : QString("");
    // A contract made from a deleted one keeps its source's date, a plain new one gets today's
    // unless a date is already set, and a project without a date stays without one.
    if (FromDeleted)
        dbDocument.dc_date = dbSourceDocument.dc_date;
    else if (IS_DB_NULL(dbDocument.dc_date) && EditMode != DEM_New_Project)
        dbDocument.dc_date = Date();
    dbDocument.dc_of_id = CurrentUser.u_of_id;
    dbDocument.dc_u_id = CurrentUser.u_id;
    if (dbCustomers.empty()) {
        CDBCustomer& customer = dbCustomers.emplace_back();
        customer.cust_side = DB_CUST_SIDE_CUSTOMER;
        customer.cust_kind = DB_PERSON_KIND_LEGAL;
    }
    TakeOnlySigner();

    if (const auto accounts = DBLoadBankData(dbDocument.dc_of_id); accounts.size() == 1) {
        dbDocument.dc_of_bank_account = accounts[0].bd_bank_account;
        dbDocument.dc_of_bank_name = accounts[0].bd_bank_name;
        dbDocument.dc_of_bank_code = accounts[0].bd_bank_code;
    }
}

/// Turns the contract just read into the background of a new agreement.
void CCardDocument::StartAgreement()
{
    dbMainDocument = std::exchange(dbDocument, {});
    dbMainCustomers = std::exchange(dbCustomers, {});
    // The contract's earlier agreements are applied to it, so the new one is set against the terms
    // as they have since been changed.
    ApplyAdditionalAgreements(dbMainDocument, DBLoadDocumentAdditions(dbMainDocument.dc_id));
    dbDocument.dc_kind = DB_DC_KIND_ADDITION;
    dbDocument.dc_state = DB_DC_STATE_ACTIVE;
    dbDocument.dc_dc_id_main = dbMainDocument.dc_id;
    dbDocument.dc_date = Date();
    dbDocument.dc_u_id = CurrentUser.u_id;
    dbDocument.dc_comment = "";
    CopyExecutor(dbDocument, dbMainDocument);
    // This text was read with the contract by LoadStoredDocument and must not pass to the
    // agreement.
    ExtParamsText.clear();
    TakeOnlySigner();
}

void CCardDocument::TakeOnlySigner()
{
    const auto signers = DBLoadUserOrders(CurrentUser.u_id, dbDocument.dc_of_id, Date(), true);
    if (signers.size() == 1)
        dbDocument.dc_ord_id = signers[0].ord_id;
}

// With the right to change the executor, DEM_Edit opens the main terms of an active contract, or
// the agreement's terms on an agreement. Without that right an active contract gets neither, while
// a project still gets its main terms.
void CCardDocument::DecideWhatIsEditable()
{
    const bool corrects = EditMode == DEM_Edit && CurrentUser.HasRight(DB_U_RIGHT_CHANGE_EXECUTOR);
    MainTermsEditable = IsCreationMode() || (EditMode == DEM_Edit && IsProject()) ||
                        (corrects && !IsAgreement() && dbDocument.dc_state == DB_DC_STATE_ACTIVE);
    AgreementTermsEditable = EditMode == DEM_New_Addition || (corrects && IsAgreement());
}

// dbDocumentCurrent begins as a copy and the agreements are applied to it alone, so dbDocument
// keeps the contract's own terms. For DEM_New_Addition no further document is read, as
// StartAgreement has already set the main contract and its parties.
void CCardDocument::LoadRelatedDocuments()
{
    dbDocumentCurrent = dbDocument;
    if (!IsAgreement() && !MainTermsEditable) {
        dbAdditions = DBLoadDocumentAdditions(dbDocument.dc_id);
        ApplyAdditionalAgreements(dbDocumentCurrent, dbAdditions);
    } else if (IsAgreement() && EditMode != DEM_New_Addition) {
        dbMainDocument = DBLoadDocument(dbDocument.dc_dc_id_main);
        dbMainCustomers = DBLoadDocumentCustomers(dbDocument.dc_dc_id_main);
    }
}
