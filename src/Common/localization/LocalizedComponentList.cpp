#include "Common/localization/LocalizedComponentList.h"

#include "platform/runtime/Exception.h"

void TLocalizedComponentList::AddComponent(QObject* component, int priority, const QString& overrideName,
                                           const TLocalizeEvent& event, bool useOwnedObjects)
{
    if (const int index = FindComponent(component); index >= 0) {
        const TLocalizedComponentItem& item = FItems[index];
        const std::pair<bool, const char*> differences[] = {
            {item.LocalizeEvent != event, "LocalizeEvent"},
            {item.OverrideName != overrideName, "OverrideName"},
            {item.UseOwnedObjects != useOwnedObjects, "UseOwnedObjects"},
            {priority != item.Priority && priority != LocalizeEventPriorityUnknown, "Priority"},
        };
        for (const auto& [differs, what] : differences) {
            if (differs)
                throw Exception(QString("Internal error: add to localization list component with different ") + what);
        }
        return;
    }

    if (priority == LocalizeEventPriorityUnknown)
        throw Exception("Internal error: can't create with unknown priority");
    const auto place = std::ranges::upper_bound(FItems, priority, std::greater(), &TLocalizedComponentItem::Priority);
    FItems.insert(place, {component, overrideName, event, priority, ++FCounter, useOwnedObjects});
    connect(component, &QObject::destroyed, this, &TLocalizedComponentList::RemoveComponent, Qt::DirectConnection);
}

void TLocalizedComponentList::RemoveComponent(QObject* component)
{
    if (const int index = FindComponent(component); index >= 0) {
        FItems.erase(FItems.begin() + index);
        disconnect(component, &QObject::destroyed, this, nullptr);
    }
}

int TLocalizedComponentList::FindComponent(const QObject* component) const
{
    const auto found = std::ranges::find(FItems, component, &TLocalizedComponentItem::Component);
    return found == FItems.end() ? -1 : int(found - FItems.begin());
}
