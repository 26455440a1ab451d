/*
 * Shows organisations as a tree that is rebuilt from the cached records whenever the filter, the
 * switch or the root changes. Rebuild is the centre: it collects the filter's matches, adds the
 * nodes recursively from the root and then chooses the current one. Typing or clicking the switch
 * only starts a timer, whose tick calls ApplyFilter, while Fill and Refresh rebuild at once.
 * ApplyFilter lets the filter win over the selection; Refresh changes the filter or the switch to
 * keep the selection.
 */
#include "app/reference/firms/MorvekFramOwnedFirms.h"

#include "Common/options/Options.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/edits/EditExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "CustomForms/FormLayout.h"
#include "app/data/Caches.h"
#include "app/data/OwnedFirmRoutines.h"
#include "platform/ui/FontStyles.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Timer.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr int FilterDelayMs = 300;

// AddFirm stores the id under this role in column 0.
int FirmIdOf(const QTreeWidgetItem* node)
{
    return node->data(0, Qt::UserRole).toInt();
}

bool NameContains(int of_id, const QString& text)
{
    return GetOwnedFirm(of_id).of_shortname.contains(text, Qt::CaseInsensitive);
}

// The whole line of ancestors is tested because AddFirm does not descend into a hidden
// organisation: an active branch of a disbanded one disappears with it.
bool IsOrLiesInDisbanded(int of_id)
{
    const std::vector<int> line = OwnedFirmLineage(of_id);
    return std::any_of(line.begin(), line.end(), [](int id) { return GetOwnedFirm(id).of_canceled; });
}

} // namespace

TFrameOwnedFirms::TFrameOwnedFirms(QWidget* parent)
    : QWidget(parent), TreeView(Make<QTreeWidget>(this, "TreeView")),
      ExecuteBtn(new TButtonPict(this, "ExecuteBtn", TCommonImagesDM::ImageList(), ciRun)),
      FilterEdit(new TEditExt(this, "FilterEdit")),
      ShowDeletedChk(new TCheckBoxExt(this, "ShowDeletedChk", "Показувати видалені")),
      Timer(new TTimer(this, "Timer", FilterDelayMs, [this] { ApplyFilter(); }))
{
    TreeView->setHeaderHidden(true);
    TreeView->setIndentation(19);
    TreeView->setExpandsOnDoubleClick(false);
    SetHint(ExecuteBtn, "Виконати запит|Виконати запит за введеними критеріями");
    SetTabStop(ExecuteBtn, false);
    ExecuteBtn->OnClick = [this] { ReloadAndRefresh(); };
    // A running timer is not restarted, so the tree keeps up with steady typing.
    FilterEdit->OnChange = ShowDeletedChk->OnClick = [this] { Timer->SetEnabled(true); };

    QLayout* filter =
        Column({Row({MakeLabel(this, "FilterLabel", "Рядок з назви"), Grow(FilterEdit)}), ShowDeletedChk});
    setLayout(Flush(Column({Grow(TreeView), Gap(2), Row({ExecuteBtn, Grow(filter)})})));
}

void TFrameOwnedFirms::SetOptions(bool showSwitch, bool showExecuteButton)
{
    // Hiding the switch also hides the disbanded organisations, whatever its box says (see
    // HidesDeleted).
    ShowDeletedChk->setVisible(showSwitch);
    ExecuteBtn->setVisible(showExecuteButton);
}

void TFrameOwnedFirms::Fill(int rootId, int selectId)
{
    RootId = rootId;
    // Should the clearing start the timer through OnChange, Rebuild stops it again.
    FilterEdit->Clear();
    Rebuild(selectId);
}

void TFrameOwnedFirms::Refresh(int selectId)
{
    // The selection has to be read before Rebuild, which clears the tree.
    const int keptId = IS_DB_NULL(selectId) ? GetSelectedId() : selectId;
    MakeFirmReachable(keptId, false);
    Rebuild(keptId);
}

void TFrameOwnedFirms::ReloadAndRefresh()
{
    ReloadOwnedFirms();
    Refresh();
}

void TFrameOwnedFirms::ApplyFilter()
{
    const int selectedId = GetSelectedId();
    // A selection that the filter no longer lets through is given up, and the null id makes
    // NodeToSelect take the first match instead.
    Rebuild(MakeFirmReachable(selectedId, true) ? selectedId : DB_NULL_INT);
}

void TFrameOwnedFirms::StopFilterTimer()
{
    Timer->stop();
}

/// Whether the switch and the filter let the organisation through; unless `checkOnly`, they are made to.
bool TFrameOwnedFirms::MakeFirmReachable(int of_id, bool checkOnly)
{
    // Without a loaded organisation, as when nothing is selected, there is nothing to bring into
    // sight.
    if (!GetOwnedFirm(of_id).IsLoaded())
        return true;
    const bool switchedOff = IsOrLiesInDisbanded(of_id) && !ShowDeletedChk->isHidden() && !ShowDeletedChk->GetChecked();
    const bool filteredOut = !NameContains(of_id, FilterEdit->GetText());
    if (checkOnly)
        return !switchedOff && !filteredOut;
    // A read-only switch is left alone although the answer is still true; if the node is then
    // missing, Rebuild selects the first one.
    if (switchedOff && !ShowDeletedChk->GetReadOnly())
        ShowDeletedChk->SetChecked(true);
    if (filteredOut)
        FilterEdit->Clear();
    return true;
}

bool TFrameOwnedFirms::HidesDeleted() const
{
    return ShowDeletedChk->isHidden() || !ShowDeletedChk->GetChecked();
}

void TFrameOwnedFirms::Rebuild(int selectId)
{
    // This rebuild already takes in the changes that started the timer, so a pending tick would
    // only repeat it.
    StopFilterTimer();
    const int startId = IS_DB_NULL(RootId) ? HeadOwnedFirmId() : RootId;
    // Must run before AddFirm, which consults `FilterVisible`.
    CollectFilterMatches(startId);
    TreeView->clear();
    std::set<int> seen;
    AddFirm(startId, TreeView->invisibleRootItem(), seen);

    QTreeWidgetItem* const first = TreeView->topLevelItem(0);
    // The tree stays empty when the starting organisation is not loaded, is disbanded and hidden,
    // or has no match in its subtree.
    if (!first)
        return;
    if (FilterEdit->GetText().isEmpty())
        first->setExpanded(true);
    else
        TreeView->expandAll();
    QTreeWidgetItem* const wanted = NodeToSelect(selectId);
    TreeView->setCurrentItem(wanted ? wanted : first);
    TreeView->scrollToItem(TreeView->currentItem());
}

void TFrameOwnedFirms::CollectFilterMatches(int startId)
{
    FilterMatches.clear();
    FilterVisible.clear();
    if (FilterEdit->GetText().isEmpty())
        return;
    CollectOwnedFirmSubtree(startId, FilterMatches, true);
    std::erase_if(FilterMatches, [this](int id) { return !NameContains(id, FilterEdit->GetText()); });
    // A match needs its ancestors as nodes to hang from: if only C matches in the line A, B, C,
    // then `FilterMatches` is {C} and `FilterVisible` is {A, B, C}. A sibling of C that does not
    // match is in neither set.
    for (int match : FilterMatches) {
        const std::vector<int> line = OwnedFirmLineage(match);
        FilterVisible.insert(line.begin(), line.end());
    }
}

void TFrameOwnedFirms::AddFirm(int of_id, QTreeWidgetItem* parent, std::set<int>& seen)
{
    const CDBOwnedFirm firm = GetOwnedFirm(of_id);
    // `seen` admits each id once, so a loop in the parent links cannot make the recursion endless.
    if (!firm.IsLoaded() || !seen.insert(of_id).second)
        return;
    // Returning here drops the whole subtree, not just this node.
    if ((firm.of_canceled && HidesDeleted()) || !(FilterEdit->GetText().isEmpty() || FilterVisible.contains(of_id)))
        return;
    auto* node = new QTreeWidgetItem(parent, QStringList(firm.of_shortname));
    node->setData(0, Qt::UserRole, of_id);
    if (firm.of_canceled) {
        node->setForeground(0, Qt::red);
        node->setFont(0, WithStyles(TreeView->font(), {fsStrikeOut}));
    }
    for (int child : OwnedFirmChildIds(of_id))
        AddFirm(child, node, seen);
}

/// The node of that organisation or, without one, of the first match.
QTreeWidgetItem* TFrameOwnedFirms::NodeToSelect(int selectId) const
{
    for (QTreeWidgetItemIterator node(TreeView); *node; ++node) {
        // `FilterMatches` is used, not `FilterVisible`, so an ancestor shown merely as the way to
        // a match is passed over. With an empty filter the set is empty and the caller falls back
        // on the first node.
        if (IS_DB_NULL(selectId) ? FilterMatches.contains(FirmIdOf(*node)) : FirmIdOf(*node) == selectId)
            return *node;
    }
    return nullptr;
}

bool TFrameOwnedFirms::HasSelection() const
{
    return TreeView->currentItem() != nullptr;
}

int TFrameOwnedFirms::GetSelectedId() const
{
    return HasSelection() ? FirmIdOf(TreeView->currentItem()) : DB_NULL_INT;
}

void TFrameOwnedFirms::SaveSwitchState(const QString& prefix)
{
    // A switch that the operator could not change says nothing of a choice, so the stored state is
    // not overwritten with it.
    if (!ShowDeletedChk->isHidden() && !ShowDeletedChk->GetReadOnly())
        g_MemOptions->WriteComponentState(prefix + objectName(), ShowDeletedChk);
}

void TFrameOwnedFirms::RestoreSwitchState(const QString& prefix)
{
    // An operator who has stored nothing does not inherit the previous one's choice.
    ShowDeletedChk->SetChecked(false);
    g_MemOptions->ReadComponentState(prefix + objectName(), ShowDeletedChk);
    // Setting the box may start the timer; the tree is not rebuilt here, so the restored state
    // shows at the next Fill or Refresh.
    StopFilterTimer();
}
