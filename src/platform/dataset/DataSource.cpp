/*
 * Joins datasets, sources and links by plain pointers that are kept in step on both sides. A
 * setter leaves the old partner's list, enters the new one and only then sends ActiveChanged, so a
 * link that hears it already sees the new dataset. The destructors take the dying object out of
 * its partner's list.
 */
#include "platform/dataset/DataSource.h"

#include "platform/dataset/DataSet.h"

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    if (FDataSet)
        std::erase(FDataSet->FSources, this);
    // SetDataSource removes the link from FLinks, which ends the loop, and tells it that its
    // dataset is gone.
    while (!FLinks.empty())
        FLinks.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == FDataSet)
        return;
    if (FDataSet)
        std::erase(FDataSet->FSources, this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->FSources.push_back(this);
    ForEachLink([](TDataLink& link) { link.ActiveChanged(); });
}

void TDataSource::ForEachLink(const std::function<void(TDataLink&)>& notice)
{
    // By position, since a link may come or go in answer to the notice.
    for (size_t i = 0; i < FLinks.size(); ++i)
        notice(*FLinks[i]);
}

TDataLink::~TDataLink()
{
    if (FSource)
        std::erase(FSource->FLinks, this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (source == FSource)
        return;
    if (FSource)
        std::erase(FSource->FLinks, this);
    FSource = source;
    if (FSource)
        FSource->FLinks.push_back(this);
    ActiveChanged();
}

TDataSet* TDataLink::GetDataSet() const
{
    return FSource ? FSource->GetDataSet() : nullptr;
}

bool TDataLink::GetActive() const
{
    return GetDataSet() && GetDataSet()->GetActive();
}

bool TDataLink::GetEditing() const
{
    return GetDataSet() && GetDataSet()->IsEditing();
}

// Asks GetCanModify first, so a closed or read-only dataset gives false instead of the error that
// TDataSet::Edit raises.
bool TDataLink::Edit()
{
    if (GetDataSet() && GetDataSet()->GetCanModify())
        GetDataSet()->Edit();
    return GetEditing();
}
