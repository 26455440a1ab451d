#include "Controls/grid/SortGrid.h"

#include "Controls/grid/DBGridExt.h"
#include "platform/runtime/ScopeExit.h"

namespace {

QString WithFieldInFront(const QString& list, const QString& field, bool ascend)
{
    QString rest = ';' + list;
    for (const QString& item : QStringList{';' + field, ';' + field + ":D"}) {
        if (const qsizetype found = rest.indexOf(item + ';'); found >= 0)
            rest.remove(found, item.size());
    }
    return field + (ascend ? "" : ":D") + rest;
}

} // namespace

void SortDBGridExtDataSet(TDBGridExt* grid, const std::function<void(TDBGridExt*)>& afterSort)
{
    const QString field = grid->GetOrderField();
    if (field.isEmpty() && grid->GetOrderDefFields().isEmpty())
        return;
    const CScopedValue silence(grid->OnChangeOrderField, nullptr);
    grid->SetOrderDefFields(
        field.isEmpty() ? QString() : WithFieldInFront(grid->GetOrderDefFields(), field, grid->GetOrderAscend()));
    QString index = grid->GetOrderDefFields();
    if (index.endsWith(';'))
        index.chop(1);

    TDataSet* dataSet = grid->GetDataSet();
    if (dataSet->AfterScroll)
        dataSet->AfterScroll(dataSet);
    dataSet->SetIndexFieldNames(index);
    if (!index.isEmpty() && afterSort)
        afterSort(grid);
}
