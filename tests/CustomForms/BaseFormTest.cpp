/*
 * Checks the base class of the program's dialogs: how they close, how keys and focus behave, how a
 * read-only card looks, how the placement is stored and restored, and how a card adapts to the
 * screen. Modal cards are run through Show, which queues the steps to perform and then blocks
 * until they close the card. Placements go through the options store in memory, which each test
 * starts empty and some fill by hand to imitate an earlier run. Cards whose size or focus alone
 * matters are shown without a modal loop.
 */
#include "Common/options/OptionsStores.h"
#include "CustomForms/InfoCustomFrm.h"
#include "platform/runtime/Exception.h"
#include "support/forms/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>

// A small card that counts what happens to it. The tests spell its options section as SampleCard,
// so the class and those strings belong together. Q_OBJECT in a source file needs the moc include
// at the end of the file.
class TSampleCard : public TInfoCustomForm {
    Q_OBJECT

public:
    explicit TSampleCard(QWidget* owner = nullptr) : TInfoCustomForm(owner)
    {
        // The edits and the button are declared further down but already exist here, since member
        // initialisers run before the constructor's body.
        SetContent(Fields({{"&Name", NameEdit}, {"Code", Row({CodeEdit, PickBtn})}}));
        SetFormSize({300, 200});
    }

    QLineEdit* const NameEdit = Make<QLineEdit>(this, "NameEdit");
    QLineEdit* const CodeEdit = Make<QLineEdit>(this, "CodeEdit");
    QPushButton* const PickBtn = MakeButton(this, "PickBtn", "...", [this] { ++Picks; });
    int Picks = 0;
    int Closings = 0;
    bool MayClose = true;
    QString Layout;

protected:
    // Setting the modal result is what ends ShowModal. The exception leaves before that, so after
    // an error the card stays open.
    void BtnOkClick() override
    {
        if (NameEdit->text() == "bad")
            throw Exception("bad name");
        SetModalResult(mrOk);
    }
    bool FormCloseQuery() override { return MayClose; }
    void FormClose() override { ++Closings; }
    void WriteLayout() override { g_MemOptions->WriteString(GetOptionsSection(), "Layout", Layout); }
    void ReadLayout() override { Layout = g_MemOptions->ReadString(GetOptionsSection(), "Layout", QString()); }
    QString GetLayoutSnapshot() const override { return Layout; }
};

namespace {

class BaseForm : public testing::Test {
protected:
    // The store is a global made with new; the destructor frees it, so nothing stored reaches the
    // next test.
    BaseForm() { g_MemOptions = new TOptionsMemory; }
    ~BaseForm() override { FreeGlobalOptions(); }

    // The steps must be queued before ShowModal, which does not return until the card closes.
    // Steps that leave the card open would block the test.
    int Show(TSampleCard& card, std::function<void(TSampleCard&)> operate)
    {
        Dialogs.Expect<TSampleCard>(std::move(operate));
        return card.ShowModal();
    }
    // Replaces what the store held before; the test of several desktops relies on this to forget
    // the placements left earlier.
    static void Store(const QString& lines) { g_MemOptions->LoadFromText("[SampleCard]\n" + lines); }

    CDialogs Dialogs;
};

TEST_F(BaseForm, EachWayOfClosingGivesItsResultOnce)
{
    const std::pair<std::function<void(TSampleCard&)>, int> cases[] = {
        {[](TSampleCard& card) { Click(card.BtnOk); }, mrOk},
        {[](TSampleCard& card) { Press(card.NameEdit, Qt::Key_Return, Qt::ControlModifier); }, mrOk},
        {[](TSampleCard& card) { Click(card.BtnCancel); }, mrCancel},
        {[](TSampleCard& card) { Press(card.BtnCancel, Qt::Key_Return); }, mrCancel},
        {[](TSampleCard& card) { Press(card.NameEdit, Qt::Key_Escape); }, mrCancel},
        {[](TSampleCard& card) { card.close(); }, mrCancel},
        {[](TSampleCard& card) { card.SetModalResult(mrNo); }, mrNo},
    };
    // A new card for each case starts the count at zero, so 1 means that FormClose ran once on
    // that road, whether it began with a key, a button, close() or a result set by code.
    for (const auto& [operate, result] : cases) {
        TSampleCard card;
        EXPECT_EQ(Show(card, operate), result);
        EXPECT_EQ(card.Closings, 1);
    }
}

TEST_F(BaseForm, StaysOpenAfterAnErrorARefusalOrAPlainEnter)
{
    TSampleCard card;
    const int result = Show(card, [&](TSampleCard&) {
        // Enter in a field clicks neither the pick button nor OK. OK would raise "bad name" here,
        // before that message is expected.
        Type(card.NameEdit, "bad\n");
        EXPECT_EQ(card.Picks, 0);
        Dialogs.ExpectMessage("bad name");
        Click(card.BtnOk);
        // While the query refuses, close() and Escape both leave the card open. The flag has to be
        // set back before Cancel, or ShowModal would never return.
        card.MayClose = false;
        card.close();
        Press(card.NameEdit, Qt::Key_Escape);
        EXPECT_TRUE(card.isVisible());
        card.MayClose = true;
        Click(card.BtnCancel);
    });
    EXPECT_EQ(result, mrCancel);
}

TEST_F(BaseForm, TabReachesTheButtonsAfterTheContent)
{
    TSampleCard card;
    Activate(&card);
    // Names are compared instead of pointers so that a failure tells which control had the focus.
    for (QWidget* next : QWidgetList{card.NameEdit, card.CodeEdit, card.PickBtn, card.BtnOk, card.BtnCancel}) {
        EXPECT_EQ(card.focusWidget()->objectName(), next->objectName());
        Press(card.focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(BaseForm, AButtonThatJoinsAShownFormIsClickedOnlyWhenFocused)
{
    TSampleCard card;
    Activate(&card);
    int clicks = 0;
    // Qt makes push buttons in a dialog autoDefault: one that has had the focus may stay the
    // default and answer Enter from another field. This one is added after the card was shown, so
    // what was done to the buttons at that time is not enough.
    QPushButton* late = MakeButton(&card, "LateBtn", "...", [&] { ++clicks; });
    late->show();
    Press(late, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    Press(card.NameEdit, Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "the button that had the focus before is no default";
    EXPECT_FALSE(late->isDefault());
}

TEST_F(BaseForm, MarksTheFocusBeforeAnyKeyHasMovedIt)
{
    TSampleCard card;
    card.PickBtn->setFocus();
    Show(card, [](TSampleCard& card) {
        QStyleOption look;
        look.initFrom(card.PickBtn);
        // Styles may draw the focus frame only with this flag, which Qt normally sets once a key
        // such as Tab has moved the focus.
        EXPECT_TRUE(look.state.testFlag(QStyle::State_KeyboardFocusChange));
        Click(card.BtnCancel);
    });
}

TEST_F(BaseForm, AReadOnlyCardCanOnlyBeClosed)
{
    TSampleCard card;
    card.SetReadOnly(true);
    Show(card, [](TSampleCard& card) {
        EXPECT_TRUE(HasFocus(card.BtnCancel));
        EXPECT_EQ(card.BtnCancel->text(), "Close");
        // A hidden OK button is not enough: Ctrl+Enter stands for OK as well and must leave the
        // card open, as checked below.
        EXPECT_FALSE(card.BtnOk->isVisible() || card.PickBtn->isEnabled());
        Type(card.NameEdit, "x");
        Press(card.NameEdit, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(card.isVisible() && card.NameEdit->text().isEmpty());
        Click(card.BtnCancel);
    });
    card.SetReadOnly(false);
    // The card is closed by now and isVisible() would be false for any of its buttons, so
    // isHidden() is asked instead.
    EXPECT_FALSE(card.BtnOk->isHidden() || card.NameEdit->isReadOnly());
    EXPECT_EQ(card.BtnCancel->text(), "Cancel");
}

TEST_F(BaseForm, ComesBackWhereAndAsItWasLeft)
{
    const QRect place(60, 70, 420, 260);
    for (const bool maximized : {false, true}) {
        // Without this the second pass would start from the placement that the first one left.
        g_MemOptions->Clear();
        TSampleCard first;
        first.SetPlacementSaving(true);
        Show(first, [&](TSampleCard& card) {
            card.setGeometry(place);
            card.Layout = "split";
            if (maximized)
                card.showMaximized();
            card.close();
        });
        EXPECT_TRUE(g_MemOptions->ReadBool("SampleCard", {}, "Closed", false));

        TSampleCard second;
        second.SetPlacementSaving(true);
        Show(second, [&](TSampleCard& card) {
            EXPECT_EQ(card.isMaximized(), maximized);
            // For a maximised card this is the place it returns to when restored, and it must
            // survive beside the maximised state.
            EXPECT_EQ(card.normalGeometry(), place);
            EXPECT_EQ(card.Layout, "split");
            card.close();
        });
    }
}

TEST_F(BaseForm, EachDesktopGetsBackThePlacementLeftOnIt)
{
    // Shows a card, moves it to the place given and closes it, which stores the placement for the
    // current desktop.
    const auto leave = [&](const QRect& place) {
        TSampleCard card;
        card.SetPlacementSaving(true);
        Show(card, [&](TSampleCard& card) {
            card.setGeometry(place);
            card.close();
        });
    };
    // Shows a new card and returns the geometry it came up with. Closing it stores that placement
    // again, which the later check of Width relies on.
    const auto shown = [&] {
        TSampleCard card;
        card.SetPlacementSaving(true);
        QRect place;
        Show(card, [&](TSampleCard& card) {
            place = card.geometry();
            card.close();
        });
        return place;
    };
    // An option file that names no desktop.
    Store("Left=60\nTop=70\nWidth=420\nHeight=260");
    EXPECT_EQ(shown(), QRect(60, 70, 420, 260));

    const QRect here(80, 90, 440, 280);
    leave(here);
    // Then the program ran on a desktop of another size, or at another scale, and left the card small there.
    for (const auto& [key, value] : {std::pair{"Left", 5}, {"Top", 5}, {"Width", 200}, {"Height", 150}})
        g_MemOptions->WriteInteger("SampleCard", {}, key, value);
    // The section now names a desktop of 1x1, so its numbers do not apply here, and the placement
    // kept separately for this desktop is used.
    g_MemOptions->WriteString("SampleCard", {}, "Desktop", "1x1");
    EXPECT_EQ(shown(), here);
    EXPECT_EQ(g_MemOptions->ReadInteger("SampleCard", {}, "Width", 0), 440) << "the section holds the last one left";

    // With no placement for this desktop and a section that belongs to another, the card keeps its
    // own size of 300 by 200.
    Store("Desktop=1x1\nLeft=5\nTop=5\nWidth=200\nHeight=150");
    EXPECT_EQ(shown().size(), QSize(300, 200)) << "nothing was left on this desktop";
}

TEST_F(BaseForm, AStoredPlacementCannotLoseTheWindow)
{
    // Each value is extreme: the left edge plus the width would overflow an int, the top lies far
    // above the desktop, the height exceeds it, and the state is minimised. The card comes up
    // unminimised, pushed against the right edge and cut to the available height.
    Store("WindowState=1\nLeft=2147483647\nTop=-5000\nWidth=400\nHeight=99999");
    TSampleCard card;
    // The stored placement is applied by this call, so the geometry can be checked without showing
    // the card.
    card.SetPlacementSaving(true);
    const QRect desktop = card.screen()->availableVirtualGeometry();
    EXPECT_EQ(card.geometry().right(), desktop.right()) << "wholly on the desktop";
    EXPECT_GT(card.geometry().top(), 0) << "the title bar needs room";
    EXPECT_EQ(card.geometry().bottom(), desktop.bottom());
    EXPECT_FALSE(card.isMinimized());
}

TEST_F(BaseForm, AStoredPlacementPastAnyEdgeComesWhollyBackOntoTheDesktop)
{
    // With a size of 400 by 200 these lie past the left edge, then past the right and the bottom
    // of a desktop smaller than 1100 by 750, and far off both ways. The card is moved and not
    // shrunk.
    const std::pair<int, int> corners[] = {{-300, 100}, {700, 100}, {100, 550}, {-5000, 5000}};
    for (const auto& [left, top] : corners) {
        Store(QString("Left=%1\nTop=%2\nWidth=400\nHeight=200").arg(left).arg(top));
        TSampleCard card;
        card.SetPlacementSaving(true);
        const QRect desktop = card.screen()->availableVirtualGeometry();
        EXPECT_TRUE(desktop.contains(card.geometry())) << left << ',' << top;
        EXPECT_EQ(card.size(), QSize(400, 200)) << left << ',' << top;
    }
}

TEST_F(BaseForm, ASecondCardStepsAsideAndLeavesThePlacementToTheFirst)
{
    Store("Left=100\nTop=100\nWidth=300\nHeight=200");
    TSampleCard first;
    first.SetPlacementSaving(true);
    Show(first, [&](TSampleCard&) {
        // The second card opens while the first is still shown from the same section. It is offset
        // so as not to cover the first, and its size of 500 by 400 is not stored.
        TSampleCard second(&first);
        second.SetPlacementSaving(true);
        Show(second, [](TSampleCard& card) {
            EXPECT_TRUE(card.geometry().x() > 100 && card.geometry().y() > 100);
            card.resize(500, 400);
            card.close();
        });
        EXPECT_EQ(g_MemOptions->ReadInteger("SampleCard", {}, "Width", 0), 300);
        first.close();
    });
}

TEST_F(BaseForm, OverAModalOwnerOnlyTheUsersChangesAreKept)
{
    TBaseForm owner;
    // The steps for the owner open the card inside the owner's own modal loop, so the two loops
    // nest and the inner one ends first.
    Dialogs.Expect<TBaseForm>([&](TBaseForm&) {
        TSampleCard card(&owner);
        card.SetPlacementSaving(true);
        Show(card, [](TSampleCard& card) {
            card.resize(450, card.height());
            card.close();
        });
        owner.close();
    });
    owner.ShowModal();
    // The width alone was changed while the card was open. Height and layout were not touched, so
    // no keys appear for them.
    EXPECT_EQ(g_MemOptions->ReadInteger("SampleCard", {}, "Width", 0), 450);
    EXPECT_FALSE(g_MemOptions->ValueExists("SampleCard", {}, "Height"));
    EXPECT_FALSE(g_MemOptions->ValueExists("SampleCard", {}, "Layout"));
}

} // namespace

namespace {

/// A card of many fields, with a group that it shows later: more than a small screen holds.
class TTallCard : public TInfoCustomForm {
public:
    explicit TTallCard(int rows)
    {
        auto* fields = new QFormLayout;
        // emplace_back returns the stored pointer, so one expression creates the edit, keeps it
        // for the tests and adds it to the form layout.
        for (int row = 0; row < rows; ++row)
            fields->addRow(QString("Field %1").arg(row), Edits.emplace_back(Make<QLineEdit>(this, "Edit")));
        LateGroup->setLayout(Column({Make<QLineEdit>(this, "LateEdit"), Make<QLineEdit>(this, "LateEdit2")}));
        // Hidden before the content is set, so the card's first size leaves the group out and
        // showing it later makes the content grow.
        LateGroup->hide();
        SetContent(Column({fields, LateGroup}));
    }

    std::vector<QLineEdit*> Edits;
    QGroupBox* const LateGroup = Make<QGroupBox>(this, "LateGroup", "Late");
};

// The area of all screens together without panels and task bars, in the coordinates of the virtual
// desktop.
QRect DesktopOf(const QWidget& form)
{
    return form.screen()->availableVirtualGeometry();
}

} // namespace

TEST_F(BaseForm, ACardThatTheScreenCannotHoldScrollsAndKeepsItsButtonsInSight)
{
    TTallCard card(60);
    Activate(&card);
    auto* box = card.findChild<QScrollArea*>("ContentScrollBox");
    ASSERT_TRUE(box);
    const QRect desktop = DesktopOf(card);
    EXPECT_LE(card.height(), desktop.height());
    EXPECT_LE(card.width(), desktop.width());
    // A button's geometry is relative to its parent, so this comparison holds while the card
    // itself is the parent of its buttons and the scroll box is not.
    EXPECT_TRUE(card.rect().contains(card.BtnOk->geometry())) << "the buttons stay below the content";
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());

    // Tab keeps the fields' order, scrolls the focused one into view and reaches the buttons last.
    card.Edits.front()->setFocus();
    // The first edit has the focus already, so 59 Tabs lead through the 60 fields to the last one.
    for (size_t row = 1; row < card.Edits.size(); ++row)
        Press(card.focusWidget(), Qt::Key_Tab);
    QLineEdit* last = card.Edits.back();
    ASSERT_EQ(card.focusWidget(), last);
    // Both rectangles are in the viewport's coordinates, so the field counts as seen only if all
    // of it lies within the visible part.
    const QRect seen = box->viewport()->rect();
    EXPECT_TRUE(seen.contains(QRect(last->mapTo(box->viewport(), QPoint()), last->size()))) << "scrolled into view";
    Press(last, Qt::Key_Tab);
    EXPECT_EQ(card.focusWidget(), card.BtnOk);

    card.LateGroup->show();
    // Layout requests are posted events; the size is correct only after they have been handled.
    Idle();
    EXPECT_LE(card.height(), desktop.height()) << "controls that appear later scroll too";
    EXPECT_TRUE(card.rect().contains(card.BtnOk->geometry()));
}

TEST_F(BaseForm, ACardThatFitsTakesItsContentsSizeAndGrowsWithIt)
{
    TTallCard card(3);
    Activate(&card);
    auto* box = card.findChild<QScrollArea*>("ContentScrollBox");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());
    EXPECT_FALSE(box->horizontalScrollBar()->isVisible());
    EXPECT_GE(card.size().height(), card.layout()->totalSizeHint().height());
    // A scroll area by itself asks for a small minimum and would let the layout squeeze it. Here
    // it passes on the minimum of its content, so the content is not cut while the screen has
    // room.
    EXPECT_EQ(box->minimumSizeHint(), box->widget()->minimumSizeHint()) << "the box gives way only to the screen";

    // Taken before the group appears, to compare with the height after it.
    const int height = card.height();
    card.LateGroup->show();
    Idle();
    EXPECT_GT(card.height(), height) << "the card grows for controls that appear";
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());
}

TEST_F(BaseForm, AMinimumSizeLargerThanTheScreenYieldsToIt)
{
    TBaseForm form;
    form.setLayout(Column({Make<QLineEdit>(&form, "Edit"), Make<QPushButton>(&form, "Button", "OK")}));
    const QRect desktop = DesktopOf(form);
    // The minimum exceeds the desktop by 200 both ways, and Qt alone would hold the form to it.
    // Showing the form lowers it to the desktop, but not below the layout's own minimum.
    form.setMinimumSize(desktop.size() + QSize(200, 200));
    Activate(&form);
    EXPECT_LE(form.height(), desktop.height());
    EXPECT_LE(form.width(), desktop.width());
    EXPECT_GE(form.height(), form.layout()->totalMinimumSize().height()) << "never below what the controls need";
}

#include "BaseFormTest.moc"
