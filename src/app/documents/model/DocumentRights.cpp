/*
 * Decides whether the operator may act on a document, from its place in the organisation tree and
 * the operator's rights, and separately whether the operator's organisation may still create
 * contracts.
 */
#include "app/documents/model/DocumentRights.h"

#include "app/data/DBOrganisations.h"
#include "app/data/DocumentReach.h"
#include "app/data/Login.h"
#include "app/data/OwnedFirmRoutines.h"

bool OperatorMayUse(DocumentEditMode mode, int dc_state, int of_id)
{
    if (!IsInOperatorSubtree(of_id))
        return false;
    // Deleting a project needs just the edit right; deleting a document in another state needs the
    // delete right.
    const bool deletesRegistered = mode == DEM_Delete && dc_state != DB_DC_STATE_PROJECT;
    return mode == DEM_View || CurrentUser.HasRight(deletesRegistered ? DB_U_RIGHT_DELETE : DB_U_RIGHT_EDIT);
}

void RefuseForbiddenDocument(DocumentEditMode mode, const CDBDocument& document)
{
    if (!OperatorMayUse(mode, document.dc_state, DocumentHolder(document)))
        RefuseDocumentAction();
}

void RefuseDisbandedExecutor(DocumentEditMode mode)
{
    // DEM_New_Addition is not listed, so this check does not stop agreements to existing
    // contracts.
    const bool creates =
        mode == DEM_New || mode == DEM_New_Project || mode == DEM_New_From_Project || mode == DEM_New_From_Deleted;
    // Not from the cache, which is as old as the login.
    if (creates && DBLoadOwnedFirm(CurrentUser.u_of_id).of_canceled)
        throw Exception("Вашу організацію розформовано. Створення нових договорів заборонено");
}
