#pragma once

/// What the document card is opened for.
enum DocumentEditMode {
    DEM_View = 0,
    DEM_New = 1,
    DEM_New_Project = 2,
    DEM_New_From_Project = 3, ///< registers a project as a contract
    DEM_Edit = 4,
    DEM_Terminate = 5, ///< terminates a contract or cancels an agreement
    DEM_Complete = 6,
    DEM_New_Addition = 7,
    DEM_Delete = 8,            ///< shows no card
    DEM_Add_EDoc = 9,          ///< runs as `DEM_Edit` and starts by adding an e-document
    DEM_New_From_Deleted = 10, ///< runs as `DEM_New` with a deleted contract's number and date
};

/// How a card, or a deletion, ended.
enum DocumentCardResult {
    dcrSaved = 1, ///< or deleted
    dcrCancelled = 2,
    dcrDeleteFailed = 3,
    dcrClosedBySaver = 7, ///< there was nothing to save, or the card could not go on
};

/// Whether a document in that state may be opened in that mode. The `DEM_New` and `DEM_New_Project` modes open none.
bool ModeFitsDocument(DocumentEditMode mode, int dc_kind, int dc_state);
/// Raises with the reason unless it may: the list's row can be older than the record just read.
void RefuseUnfitDocument(DocumentEditMode mode, int dc_kind, int dc_state);
