#pragma once

#include "Common/localization/LocalizeEvent.h"

#include <QObject>
#include <vector>

/// The components translated so far, by falling priority and then by age. A destroyed component drops out.
class TLocalizedComponentList : public QObject {
public:
    struct TLocalizedComponentItem {
        QObject* Component = nullptr;
        QString OverrideName;
        TLocalizeEvent LocalizeEvent;
        int Priority = 0;
        int Sequence = 0;
        bool UseOwnedObjects = false;
    };

    /// Raises when the component is already here with other arguments.
    void AddComponent(QObject* component, int priority, const QString& overrideName, const TLocalizeEvent& event,
                      bool useOwnedObjects);
    void RemoveComponent(QObject* component);
    /// -1 when the component is not here.
    int FindComponent(const QObject* component) const;

    int GetComponentCount() const { return int(FItems.size()); }
    QObject* GetComponent(int index) const { return FItems.at(index).Component; }
    TLocalizeEvent GetEvent(int index) const { return FItems.at(index).LocalizeEvent; }
    QString GetOverrideName(int index) const { return FItems.at(index).OverrideName; }
    bool GetUseOwnedObjects(int index) const { return FItems.at(index).UseOwnedObjects; }

private:
    std::vector<TLocalizedComponentItem> FItems;
    int FCounter = 0;
};
