/*
 * Drives the chooser of owned firms with keys and clicks and checks which firms its tree lists,
 * which one is selected and which id comes back. Tests that show the dialog hand Choose a
 * callback, which runs while the dialog is open, compares Shown with a short string and closes the
 * dialog itself. The rest works on the embedded frame directly. A test that changes owned_firms
 * through SQL has to reload the firms before it looks at the tree.
 */
#include "ReferenceFixture.h"

#include "Controls/buttons/CheckBoxExt.h"
#include "app/data/Caches.h"
#include "app/reference/firms/MorvekFramOwnedFirms.h"

#include <QTimer>
#include <QTreeWidget>

namespace {

class FirmTree : public CReferenceTest {
protected:
    /// The ids in tree order; "*" marks the selected one and "-" those that are struck out.
    QString Shown() const
    {
        QStringList ids;
        // The iterator has no flags, so it would list hidden items too: a firm that is filtered
        // out must be gone from the tree, not just hidden. A child follows its parent, as 4
        // follows 2 in "1 2 4 3 5".
        for (QTreeWidgetItemIterator node(Selector.Frame->TreeView); *node; ++node) {
            ids << ((*node)->font(0).strikeOut() ? "-" : "") + (*node)->data(0, Qt::UserRole).toString() +
                       ((*node)->isSelected() ? "*" : "");
        }
        return ids.join(' ');
    }

    void AwaitFilter()
    {
        // Filter text takes effect when the timer runs out, so Shown would still give the old tree
        // before that. A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(WaitUntil([&] { return !Find<QTimer>(&Selector, "Timer")->isActive(); }));
    }

    int Choose(int root, int select, const std::function<void()>& answer, bool hideDeleted = false)
    {
        // Must be registered first, because SelectOwnedFirm returns only after the answer has
        // closed the dialog.
        Dialogs.Expect("SelectOwnedFirmForm", [&](QDialog&) { answer(); });
        return Selector.SelectOwnedFirm(root, select, hideDeleted);
    }
};

TEST_F(FirmTree, StartsAtTheRootWithThePreselectionInSight)
{
    Sql("insert into owned_firms (of_id, of_kind, of_shortname, of_name) values (7, 2, 'Я друга головна', 'Я')");
    ReloadOwnedFirms();
    // Firm 5 is not beneath root 2 and firm 6 is deleted, so in both cases the selection falls
    // back to the root. A root that is itself deleted (6) or unknown (99) gives an empty tree.
    // Firm 7, a second firm without a parent, must not appear even when the root is null.
    const struct {
        int Root, Select;
        const char* Expected;
    } cases[] = {{DB_NULL_INT, 5, "1 2 4 3 5*"}, {2, 4, "2 4*"}, {2, 5, "2* 4"},
                 {1, 6, "1* 2 4 3 5"},           {6, 6, ""},     {99, 1, ""}};
    for (const auto& c : cases) {
        const int chosen = Choose(c.Root, c.Select, [&] {
            EXPECT_EQ(Shown(), c.Expected);
            QTreeWidget* tree = Selector.Frame->TreeView;
            // The rectangle is valid only if every branch above the current item is expanded, and
            // it is invalid when there is no item.
            EXPECT_EQ(tree->visualItemRect(tree->currentItem()).isValid(), *c.Expected != 0);
            Idle();
            EXPECT_EQ(Find(&Selector, "SelButton")->isEnabled(), *c.Expected != 0);
            ClickButton(Selector, "CancelBtn");
        });
        EXPECT_EQ(chosen, DB_NULL_INT);
    }
}

TEST_F(FirmTree, FiltersAndPicksByKeyboard)
{
    const int chosen = Choose(DB_NULL_INT, 1, [&] {
        // The match ignores case. Selection jumps to the first match, 4, while its parent 2 stays
        // in the tree without matching.
        Type(&Selector, "\tВІДДІЛ");
        AwaitFilter();
        EXPECT_EQ(Shown(), "1 2 4* 3 5");
        Enter(Selector, "FilterEdit", "філія");
        AwaitFilter();
        EXPECT_EQ(Shown(), "1 2* 3");
        KeepPicture(&Selector, "firm-tree");
        // Plain Enter must leave the dialog open: Down still moves from 2 to 3 afterwards, and
        // Ctrl+Enter then accepts 3.
        Press(&Selector, Qt::Key_Return);
        Press(&Selector, Qt::Key_Down);
        Press(&Selector, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(chosen, 3);
}

TEST_F(FirmTree, RefreshKeepsTheSelectionAtTheCostOfFilterAndSwitch)
{
    TFrameOwnedFirms& frame = *Selector.Frame;
    frame.Fill(1, 4);
    Find<QLineEdit>(&frame, "FilterEdit")->setText("одеська");
    frame.Refresh();
    EXPECT_EQ(Shown(), "1 2 4* 3 5");
    EXPECT_EQ(TextOf(frame, "FilterEdit"), "");

    Sql("update owned_firms set of_canceled=true where of_id=2");
    // Firm 4 hangs under 2, which is now deleted. It stays selected because the deleted firms are
    // shown: 2 returns struck out, 6 comes with it, and the switch reads as checked.
    frame.ReloadAndRefresh();
    EXPECT_EQ(Shown(), "1 -2 4* 3 5 -6");
    EXPECT_TRUE(frame.ShowDeletedChk->GetChecked());
}

TEST_F(FirmTree, RemembersTheSwitchUnlessItWasHidden)
{
    Choose(1, 1, [&] {
        Click(Selector.Frame->ShowDeletedChk);
        AwaitFilter();
        EXPECT_EQ(Shown(), "1* 2 4 3 5 -6");
        ClickButton(Selector, "CancelBtn");
    });
    const auto withoutSwitch = [&] {
        EXPECT_EQ(Shown(), "1* 2 4 3 5");
        Selector.Frame->ShowDeletedChk->SetChecked(false);
        ClickButton(Selector, "CancelBtn");
    };
    // With hideDeleted the tree leaves out firm 6 although the remembered switch is on, and
    // unchecking the switch here must not overwrite the remembered value. A newly built form then
    // shows what was kept.
    Choose(1, 6, withoutSwitch, true);
    EXPECT_TRUE(TSelectOwnedFirmForm().Frame->ShowDeletedChk->GetChecked());
}

TEST_F(FirmTree, SurvivesACycleOfParents)
{
    // Firms 2 and 4 are now each other's parent, so building the tree and filtering it must both
    // stop at a firm already met, and 4 must appear once.
    Sql("update owned_firms set of_of_id_parent=4 where of_id=2");
    ReloadOwnedFirms();
    const int chosen = Choose(2, 2, [&] {
        EXPECT_EQ(Shown(), "2* 4");
        Enter(Selector, "FilterEdit", "дрог");
        AwaitFilter();
        QTreeWidget* tree = Selector.Frame->TreeView;
        DoubleClick(tree, tree->visualItemRect(tree->currentItem()).center());
    });
    EXPECT_EQ(chosen, 4);
}

} // namespace
