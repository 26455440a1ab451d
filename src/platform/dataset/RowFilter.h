#pragma once

#include <QString>
#include <functional>

class CRowStore;
class TDataSet;

/// Tells whether the row with that id passes.
using CRowFilter = std::function<bool(int id)>;

/// Reads the expression once (see TDataSet::SetFilter); nothing for a blank one. As in SQL, a comparison with null
/// neither holds nor fails, so "not" does not turn it into a match. The filter is valid while the dataset stays open.
CRowFilter CompileFilter(const QString& expression, bool ignoreCase, const TDataSet& dataSet, const CRowStore& store);
