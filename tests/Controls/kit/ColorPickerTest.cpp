/*
 * Checks the palette's geometry as plain calculation, then drives a picker on a form with
 * simulated keys and clicks. The layout tests fix the numbers of the places: 0 to 63 for the
 * swatches, -1 for none, -2 for the dialog box and -3 for the no-colour box. The picker tests
 * click at points worked out for squares of 12, so they depend on the same geometry. The fixture
 * counts OnChange calls, which tells a user's choice from a colour set in code.
 */
#include "Controls/color/ColorPicker.h"
#include "Controls/color/ColorPalette.h"
#include "platform/runtime/Exception.h"
#include "support/input/TestForm.h"

#include <QColorDialog>
#include <QTimer>

namespace {

class ColorPicker : public testing::Test {
protected:
    ColorPicker()
    {
        Picker->OnChange = [this] { ++Changes; };
    }

    // Declared before Form so that it outlives the form whose picker counts into it; Picker comes
    // last because its initializer calls Form.Add.
    int Changes = 0;
    CTestForm Form;
    TColorPicker* Picker = Form.Add<TColorPicker>();
};

} // namespace

TEST(ColorPalette, ArrowsWalkThroughSwatchesAndBoxes)
{
    // The place, whether there is a box for no colour, and where Left, Right, Up and Down lead.
    const std::tuple<int, bool, std::array<int, 4>> cases[] = {
        {-1, true, {-2, 0, -2, 0}},    {-3, true, {63, -2, 61, 6}},  {-2, true, {-3, -2, 62, -2}},
        {-2, false, {63, -2, 62, -2}}, {0, true, {0, 1, 0, 8}},      {6, true, {5, 7, -3, 14}},
        {6, false, {5, 7, 61, 14}},    {7, true, {6, 8, -2, 15}},    {56, true, {55, 57, 48, 1}},
        {61, true, {60, 62, 53, -3}},  {61, false, {60, 62, 53, 6}}, {63, true, {62, -3, 55, -2}},
        {63, false, {62, -2, 55, -2}},
    };
    // The swatches lie in rows of eight. Down from the bottom row goes on at the top of the next
    // column: 56 leads to 1, and 61 leads to 6 or, where there is a no-colour box, to that box.
    for (const auto& [place, hasNoColor, expected] : cases) {
        const CPaletteLayout layout{12, hasNoColor};
        EXPECT_EQ((std::array{layout.Step(place, Qt::Key_Left), layout.Step(place, Qt::Key_Right),
                              layout.Step(place, Qt::Key_Up), layout.Step(place, Qt::Key_Down)}),
                  expected)
            << place;
    }
    EXPECT_EQ(CPaletteLayout{16}.Size(), QSize(139, 156));
}

TEST(ColorPalette, TheDialogBoxTakesItsRightAndBottomEdges)
{
    // With squares of 12 the box spans x 80 to 105 and y 106 to 118, edges included; the no-colour box x 67 to 78.
    const std::pair<QPoint, int> cases[] = {{{80, 106}, -2},  {{105, 118}, -2}, {{105, 110}, -2}, {{90, 118}, -2},
                                            {{106, 110}, -1}, {{90, 119}, -1},  {{79, 110}, -1},  {{78, 117}, -3},
                                            {{1, 1}, -1},     {{2, 2}, 0},      {{105, 95}, -1}};
    for (const auto& [point, place] : cases)
        EXPECT_EQ(CPaletteLayout{}.HitTest(point), place) << point.x() << ',' << point.y();
}

TEST_F(ColorPicker, KeysChooseOrCancelWithoutReachingTheDialog)
{
    Picker->SetIniStrings("Color=255");
    // Escape goes first because it must leave red in place for the second pass. There Right moves
    // from red to lime and Return takes it, which is the one change counted.
    for (const Qt::Key last : {Qt::Key_Escape, Qt::Key_Return}) {
        Press(Picker, Qt::Key_Space);
        Press(Picker, Qt::Key_Right);
        Press(Picker, last);
        EXPECT_EQ(Picker->GetColor(), last == Qt::Key_Return ? clLime : clRed);
    }
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Form.OkClicks, 0);
    EXPECT_EQ(Changes, 1);
    EXPECT_THROW(Picker->SetIniStrings("Color=red"), EConvertError);

    Picker->SetReadOnly(true);
    Press(Picker, Qt::Key_Space);
    Click(Picker);
    EXPECT_FALSE(Picker->GetDroppedDown());
}

TEST_F(ColorPicker, ClicksChooseNoColourOrOpenTheDialog)
{
    Click(Picker);
    Click(Find(Picker, "ColorPalette"), {72, 112});
    EXPECT_EQ(Picker->GetIniStrings(), "Color=536870911");

    Click(Picker);
    QTimer answer;
    // The timer must be running before the click, since the modal dialog waits for an answer. A
    // tick that finds no colour dialog does nothing.
    answer.callOnTimeout([] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor({1, 2, 3});
            dialog->accept();
        }
    });
    answer.start(10);
    Click(Find(Picker, "ColorPalette"), {90, 112});
    EXPECT_EQ(Picker->GetColor(), RGB(1, 2, 3));
    EXPECT_EQ(Changes, 2);
}

TEST_F(ColorPicker, ThePopUpFollowsTheSquareSizeAndTheBoxForNoColour)
{
    const QWidget* palette = Find(Picker, "ColorPalette");
    EXPECT_EQ(palette->size(), CPaletteLayout{12}.Size());
    Picker->SetSquareSize(16);
    EXPECT_EQ(palette->size(), CPaletteLayout{16}.Size());
    // The point clicked below belongs to squares of 12.
    Picker->SetSquareSize(12);
    Picker->SetOptions({});
    Click(Picker);
    Click(Find(Picker, "ColorPalette"), {72, 112});
    EXPECT_NE(Picker->GetColor(), clNone) << "without the box for no colour a swatch lies there";
}
