/*
 * Finds the organisation that holds a document and refuses an action when it is outside the
 * operator's subtree.
 */
#include "app/data/DocumentReach.h"

#include "app/data/Constants.h"
#include "app/data/DBDocuments.h"
#include "app/data/OwnedFirmRoutines.h"
#include "platform/runtime/Exception.h"

int DocumentHolder(const CDBDocument& document)
{
    // Agreement 12 of contract 7 takes contract 7's executor from the database; otherwise the
    // passed record answers.
    return document.dc_kind == DB_DC_KIND_ADDITION ? DBLoadDocument(document.dc_dc_id_main).dc_of_id_curr
                                                   : document.dc_of_id_curr;
}

void RefuseDocumentAction()
{
    throw Exception("Ви не маєте права на цю дію з вибраним документом");
}

void RefuseDocumentOutOfReach(const CDBDocument& document)
{
    if (!IsInOperatorSubtree(DocumentHolder(document)))
        RefuseDocumentAction();
}
