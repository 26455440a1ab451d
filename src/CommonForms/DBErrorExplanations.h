#pragma once

#include <QString>

class EUnifiedDBException;

/// What an operator is told of a failure of the server or of the link to it: what happened and what to do about it,
/// in plain words. Empty for a failure that has no explanation of its own.
QString ExplainDBError(const EUnifiedDBException& error);
