#pragma once

#include "app/documents/model/DocumentEditMode.h"

struct CDBDocument;

/// Whether the current operator's rights cover that mode for a document in that state, and the executor whose
/// contract it is, or whose contract it amends.
bool OperatorMayUse(DocumentEditMode mode, int dc_state, int of_id);
/// Raises unless they do.
void RefuseForbiddenDocument(DocumentEditMode mode, const CDBDocument& document);
/// Raises when the mode makes a contract or project and the operator's organisation has been disbanded.
void RefuseDisbandedExecutor(DocumentEditMode mode);
