#include "Controls/grid/SortGrid.h"

#include "Controls/grid/DBGridExt.h"
#include "platform/runtime/ScopeExit.h"

namespace {

/// Each form of the field loses its first place inside the list and then its place at the head, one rule after
/// the other, so that a list naming the field twice loses both.
QString WithFieldInFront(QString list, const QString& field, bool ascend)
{
    for (const QString& item : {field, field + ":D"}) {
        if (const qsizetype found = list.indexOf(';' + item + ';'); found >= 0)
            list.remove(found, item.size() + 1);
        if (list.startsWith(item + ';'))
            list.remove(0, item.size() + 1);
    }
    return field + (ascend ? "" : ":D") + ';' + list;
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
