/*
 * Holds the table of which document kinds and states each edit mode accepts, as a plain test and
 * as a check that raises with a message for the operator.
 */
#include "app/documents/model/DocumentEditMode.h"

#include "app/data/Constants.h"
#include "platform/runtime/Exception.h"

bool ModeFitsDocument(DocumentEditMode mode, int dc_kind, int dc_state)
{
    const bool contract = dc_kind == DB_DC_KIND_DOGOVOR;
    switch (mode) {
    case DEM_New_From_Project:
        return contract && dc_state == DB_DC_STATE_PROJECT;
    // The kind is not tested, since an agreement in force can be cancelled through this mode too.
    case DEM_Terminate:
        return dc_state == DB_DC_STATE_ACTIVE;
    case DEM_Complete:
    case DEM_New_Addition:
        return contract && dc_state == DB_DC_STATE_ACTIVE;
    case DEM_Edit:
    case DEM_Add_EDoc:
    case DEM_Delete:
        return dc_state != DB_DC_STATE_DELETED;
    case DEM_New_From_Deleted:
        return contract && dc_state == DB_DC_STATE_DELETED;
    // Viewing and the two modes that open no document end here. A mode added to the enumeration is
    // also accepted for every document until it gets a case.
    default:
        return true;
    }
}

void RefuseUnfitDocument(DocumentEditMode mode, int dc_kind, int dc_state)
{
    if (ModeFitsDocument(mode, dc_kind, dc_state))
        return;
    throw Exception(
        QString("Ця дія неможлива для %1 у стані \"%2\"")
            .arg(dc_kind == DB_DC_KIND_ADDITION ? "додаткової угоди" : "договору", DocumentStateName(dc_state)));
}
