#pragma once

#include <QString>

class TDataSet;

/// Shows an open dataset to a report under a name. Its rows are read without moving its cursor, and it is never
/// opened or closed.
struct TfrxDBDataset {
    QString UserName;
    TDataSet* DataSet = nullptr;

    /// The expression for a field of the current row: `UserName."field"`.
    QString FieldExpression(const QString& fieldName) const { return UserName + ".\"" + fieldName + '"'; }
};
