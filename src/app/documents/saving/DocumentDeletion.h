#pragma once

#include "app/documents/model/DocumentEditMode.h"

/// Asks the operator, then erases a project with all that belongs to it, or marks any other document deleted. Raises
/// for a document that is missing or deleted already; a failure after the question is shown here.
DocumentCardResult DeleteDocument(int dc_id);
