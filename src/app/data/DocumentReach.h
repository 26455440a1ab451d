#pragma once

#include "app/data/Records.h"

/// The organisation whose contract the document is now, as stored at this moment: a contract's current executor, or
/// that of the contract which an agreement amends.
int DocumentHolder(const CDBDocument& document);
/// Raises what an operator is told when his rights do not cover an action on the selected document.
[[noreturn]] void RefuseDocumentAction();
/// Raises that unless the holder is the current operator's organisation or lies below it: what even reading or
/// printing a document takes.
void RefuseDocumentOutOfReach(const CDBDocument& document);
