#pragma once

#include "Common/DBNull.h"

#include <variant>
#include <vector>

class CDBCustomInfo;
class TDataSet;
class TDBQuery;

/// A column and the member of a record that holds it.
struct CDBColumn {
    template <class Value, class Record>
    CDBColumn(const char* name, Value Record::*member) : Name(name), Member(static_cast<Value CDBCustomInfo::*>(member))
    {
    }

    QString Name;
    std::variant<int CDBCustomInfo::*, bool CDBCustomInfo::*, double CDBCustomInfo::*, TDateTime CDBCustomInfo::*,
                 QString CDBCustomInfo::*>
        Member;
};

/// What a record class holds of a table. Reading, writing, saving and comparing all follow it.
struct CDBTable {
    QString Name;
    std::vector<CDBColumn> Columns; ///< the key first

    const CDBColumn& Key() const { return Columns.front(); }
    QStringList ColumnNames() const;
};

/// The base of the record classes: values that hold one row each. A new record is all nulls and not loaded.
class CDBCustomInfo {
public:
    /// Whether the record came from the database: the test for "found" after a load or a cache look-up.
    bool IsLoaded() const { return FLoaded; }
    virtual const CDBTable& Table() const = 0;

    /// Sets every parameter of the query that is named after one of the columns.
    void WriteParams(TDBQuery& query) const;

    /// Every column but the key is equal. Texts are compared exactly, a null one as empty.
    bool HasSameData(const CDBCustomInfo& other) const;
    /// Every column is equal.
    bool operator==(const CDBCustomInfo& other) const;

protected:
    CDBCustomInfo() = default;
    CDBCustomInfo(const CDBCustomInfo&) = default;
    CDBCustomInfo& operator=(const CDBCustomInfo&) = default;
    ~CDBCustomInfo() = default;

    void ReadRow(const TDataSet& row, const QString& nameSuffix);

private:
    bool IsEqualFromColumn(const CDBCustomInfo& other, size_t first) const;

    bool FLoaded = false;
};

/// What every record class has. The second constructor reads the dataset's current row by the column names, each
/// followed by `nameSuffix`.
#define DECLARE_RECORD(Record)                                                                                         \
    Record() = default;                                                                                                \
    explicit Record(const TDataSet& row, const QString& nameSuffix = {})                                               \
    {                                                                                                                  \
        ReadRow(row, nameSuffix);                                                                                      \
    }                                                                                                                  \
    const CDBTable& Table() const override
