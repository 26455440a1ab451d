#pragma once

#include "app/documents/model/DocumentDraft.h"

/// The draft together with what only the card shows, as opening in an edit mode leaves them.
struct CCardDocument : CDocumentDraft {
    /// Opened with `DEM_Add_EDoc`, and the kind to add.
    bool AddEDocOnShow = false;
    int AddEDocKind = DB_NULL_INT;
    /// Opened with `DEM_New_From_Deleted`, and the contract whose number and date are taken.
    bool FromDeleted = false;
    CDBDocument dbSourceDocument;

    /// A contract with the agreements in force applied: the terms that the general page shows.
    CDBDocument dbDocumentCurrent;
    /// Empty while the contract's own terms are being corrected.
    std::vector<CDBDocument> dbAdditions;
    /// The parties of an agreement's contract.
    std::vector<CDBCustomer> dbMainCustomers;

    /// Fixed on opening. Without either, an edit mode changes only the comment and the e-documents.
    bool MainTermsEditable = true;
    bool AgreementTermsEditable = false;

    /// From the system variables DISABLE_DOCUMENT_IMAGES and EDOC_GRID_EXT_DATA.
    bool DisableImages = false;
    QString EDocGridExtData;

    /// Number, date, term, price and signer can be changed.
    bool TermsEditable() const { return MainTermsEditable || AgreementTermsEditable; }

    void SetMode(int dc_id, DocumentEditMode mode, int eDocKind);
    /// Reads all but the e-documents and applies the mode's defaults. Raises when the card cannot be opened.
    void Load(int dc_id);

private:
    void LoadSourceDocument(int dc_id);
    void LoadStoredDocument(int dc_id);
    void StartContract();
    void StartAgreement();
    void TakeOnlySigner();
    void DecideWhatIsEditable();
    void LoadRelatedDocuments();
};
