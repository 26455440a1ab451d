#pragma once

#include "platform/dataset/DataSet.h"

/// An editable dataset held in memory, for pick lists and cards. Fill FieldDefs, then Open(); closing drops the rows.
class TMemoryDataSet : public TDataSet {
public:
    using TDataSet::TDataSet;

    TFieldDefs FieldDefs;

    /// Field names with an optional Asc or Desc, joined by commas. In effect while the dataset is ordered.
    void SetOrderBy(const QString& fields);
    void SetOrdered(bool value);

    /// Raw record numbers run from 1 to GetRawRecordCount(), whatever the filter and the order.
    /// The current row's is 0 when there is none or it is being inserted.
    int GetRawRecNo() const { return RawRecNo(); }
    Variant GetRawDataByFieldName(const QString& fieldName, int rawRecNo) const;
    /// Needs no edit state (an open edit is ended first) and keeps the current record.
    void SetRawDataByFieldName(const QString& fieldName, int rawRecNo, const Variant& value);

protected:
    std::unique_ptr<CRowStore> OpenStore(TFieldDefs& definitions) override;

private:
    QString FOrderBy;
    bool FOrdered = false;
};
