#pragma once

#include <QString>

/// What an operator is told of a failure that the server or the connector reports by that number: what happened and
/// what to do about it, in plain words. Empty for a number that has no explanation of its own.
QString ExplainDBError(int errorCode);
