#pragma once

#include "Common/DBNull.h"

#include <QWidget>
#include <set>

class QTreeWidget;
class QTreeWidgetItem;
class TButtonPict;
class TCheckBoxExt;
class TEditExt;
class TTimer;

/// The tree of the executor organisations below a root, with a name filter and a switch for the disbanded ones.
class TFrameOwnedFirms : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameOwnedFirms(QWidget* parent = nullptr);

    void SetOptions(bool showSwitch, bool showExecuteButton);
    /// Empties the filter. A null root stands for the first head organisation.
    void Fill(int rootId, int selectId);
    /// Applies the filter and the switch, changing them if that is needed to keep `selectId`, or else the selected
    /// organisation, in sight.
    void Refresh(int selectId = DB_NULL_INT);
    /// The same after reading the organisations again.
    void ReloadAndRefresh();
    void StopFilterTimer();

    bool HasSelection() const;
    /// `DB_NULL_INT` for none.
    int GetSelectedId() const;

    void SaveSwitchState(const QString& prefix);
    void RestoreSwitchState(const QString& prefix);

    QTreeWidget* const TreeView;
    TButtonPict* const ExecuteBtn;
    TEditExt* const FilterEdit;
    TCheckBoxExt* const ShowDeletedChk;

private:
    void ApplyFilter();
    bool MakeFirmReachable(int of_id, bool checkOnly);
    void Rebuild(int selectId);
    void CollectFilterMatches(int startId);
    void AddFirm(int of_id, QTreeWidgetItem* parent, std::set<int>& seen);
    QTreeWidgetItem* NodeToSelect(int selectId) const;
    bool HidesDeleted() const;

    TTimer* const Timer;
    int RootId = DB_NULL_INT;
    std::set<int> FilterMatches;
    /// The matches and their ancestors.
    std::set<int> FilterVisible;
};
