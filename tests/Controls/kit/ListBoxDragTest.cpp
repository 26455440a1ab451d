/*
 * Checks dragging rows within a list. Most cases call the drag object directly, in the order
 * start, over, end: the start picks the row, each move finds the gap, and the end returns the new
 * index. The last test uses the pointer and gets its result through OnDrop.
 */
#include "Controls/lists/ListBoxDrag.h"
#include "support/input/Desktop.h"
#include "support/input/TestForm.h"

#include <QListWidget>
#include <QScrollBar>

namespace {

class ListBoxDrag : public testing::Test {
protected:
    ListBoxDrag()
    {
        List->addItems(QString("0 1 2 3 4 5 6 7 8 9").split(' '));
        List->setFixedHeight(300);
        Activate(&Form);
    }

    QRect Row(int index) const { return List->visualItemRect(List->item(index)); }

    CTestForm Form;
    QListWidget* List = Form.Add<QListWidget>();
    CListBoxDrag* Drag = new CListBoxDrag(List);
};

using ListBoxDragOnScreen = ListBoxDrag;

} // namespace

TEST_F(ListBoxDrag, TheItemGoesIntoTheNearestGap)
{
    const auto upper = [this](int row) { return Row(row).topLeft() + QPoint(5, 1); };
    const auto lower = [this](int row) { return Row(row).bottomLeft() + QPoint(5, -1); };
    // The index is the row's place after it has left its old one: row 2 dropped in the gap above
    // row 6 ends at 5. The gap right above row 3 would leave row 2 where it is, so the next one is
    // taken. Over the dragged row itself there is no line, hence -1.
    const std::tuple<int, QPoint, int, int> cases[] = {
        {5, lower(2), 3, Row(3).top()}, {5, upper(2), 2, Row(2).top()},        {2, upper(3), 3, Row(4).top()},
        {2, upper(6), 5, Row(6).top()}, {2, {5, 280}, 9, Row(9).bottom() + 1}, {2, upper(2), 2, -1},
    };
    for (const auto& [dragged, point, index, line] : cases) {
        List->setCurrentRow(dragged);
        ASSERT_TRUE(Drag->ListBoxDragStart(upper(dragged)));
        EXPECT_TRUE(Drag->ListBoxDragOver(point));
        EXPECT_EQ(Drag->GetLinePosition(), line);
        EXPECT_EQ(Drag->ListBoxDragEnd(true), index);
    }
    Drag->ListBoxDragStart(upper(2));
    Drag->ListBoxDragOver(lower(6));
    // With false the gap itself is returned, without allowing for the removed row: 7 here, where
    // true would give 6.
    EXPECT_EQ(Drag->ListBoxDragEnd(false), 7);

    // Below the last row there is nothing to drag, and without a start the other two calls have no
    // effect.
    EXPECT_FALSE(Drag->ListBoxDragStart({5, 280}));
    EXPECT_FALSE(Drag->ListBoxDragOver(upper(4)));
    EXPECT_EQ(Drag->ListBoxDragEnd(true), std::nullopt);
}

// The alias of the fixture gives this test a suite name of its own, because googletest takes the
// suite's name from the macro.
TEST_F(ListBoxDragOnScreen, ScrollsWhileThePointerRestsAtTheEdge)
{
    std::optional<std::pair<int, int>> drop;
    Drag->OnDrop = [&](int from, int to) { drop = {from, to}; };
    List->setFixedHeight(5 * Row(0).height());
    Idle();
    List->scrollToBottom();
    MovePointer(List->viewport(), Row(8).center());
    PressButton();
    // The pointer stays here without moving again, so the list has to go on scrolling by itself
    // until row 0 is under it.
    MovePointer(List->viewport(), {10, 2});
    EXPECT_TRUE(WaitUntil([&] { return List->verticalScrollBar()->value() == 0; }));
    ReleaseButton();
    ASSERT_TRUE(WaitUntil([&] { return drop.has_value(); }));
    EXPECT_EQ(*drop, std::pair(8, 0));
}
