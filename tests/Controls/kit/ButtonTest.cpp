/*
 * Drives a check box and a picture button with simulated clicks and keys, then reads their state,
 * counters bumped by handlers, or pixels of the grabbed control. Pictures are told apart by
 * colour: one helper supplies solid red and blue squares, the other reads the control's centre
 * pixel. Steps within a test build on each other, so their order matters.
 */
#include "Controls/buttons/ButtonPict.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Action.h"
#include "platform/ui/ImageList.h"
#include "support/input/TestForm.h"

#include <QMenu>
#include <QTimer>

namespace {

TImageList RedAndBlue()
{
    TImageList images;
    // The red square has index 5 and the blue one 6; the tests below refer to them by these
    // numbers.
    for (const auto& [index, color] : {std::pair{5, Qt::red}, {6, Qt::blue}}) {
        QPixmap square(16, 16);
        square.fill(color);
        images.SetIcon(index, square);
    }
    return images;
}

QColor MiddleOf(QWidget* control)
{
    return control->grab().toImage().pixelColor(control->rect().center());
}

} // namespace

TEST(CheckBoxExt, ReadOnlyStopsTheUserButNotCode)
{
    CTestForm form;
    auto* box = form.Add<TCheckBoxExt>("Box", "Діючі");
    int clicks = 0;
    box->OnClick = [&] { ++clicks; };
    Click(box);
    EXPECT_TRUE(box->GetChecked());

    // Set by name through Qt's property system, not by a method of the class.
    box->setProperty("ReadOnly", true);
    Click(box);
    EXPECT_TRUE(box->GetChecked());
    Press(box, Qt::Key_Space);
    EXPECT_EQ(box->GetIniStrings(), "Checked=true");
    EXPECT_EQ(clicks, 1);

    // Starting from checked, the states become false, true, true, false, true. "Other=0" has no
    // Checked key and changes nothing, so four real changes raise the click count from 1 to 5,
    // even though the box is read-only.
    const std::pair<QString, bool> cases[] = {
        {"Checked=no", false}, {"Checked=TRUE", true}, {"Other=0", true}, {"Checked=", false}, {"Checked=2", true}};
    for (const auto& [state, checked] : cases) {
        box->SetIniStrings(state);
        EXPECT_EQ(box->GetChecked(), checked) << state;
    }
    EXPECT_EQ(clicks, 5);

    box->setProperty("ReadOnly", false);
    // Gives the cycle a known start: from unchecked, three clicks go through grey and checked and
    // back to unchecked.
    box->SetChecked(false);
    box->SetAllowGrayed(true);
    QList<Qt::CheckState> states;
    for (int i = 0; i < 3; ++i) {
        Click(box);
        states << box->checkState();
    }
    EXPECT_EQ(states, QList({Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked}));
}

TEST(CheckBoxExt, AMultilinedCaptionWrapsAtTheWidthLimit)
{
    TCheckBoxExt box(nullptr, {}, QString("довгий підпис ").repeated(6));
    // Measured before the option is set, while the caption still takes one line.
    const int oneLine = box.sizeHint().height();
    box.SetOptions({cheoMultilined});
    box.setMaximumWidth(200);
    EXPECT_LE(box.sizeHint().width(), 200);
    EXPECT_GT(box.sizeHint().height(), 2 * oneLine);
}

TEST(ButtonPict, ShowsItsOwnPictureOrItsActions)
{
    const TImageList images = RedAndBlue();
    CTestForm form;
    // No caption and index -1 leave the button without a picture of its own, so the action's blue
    // one shows first. Index 5 then overrides it, and the pressed picture overrides that while the
    // button is down.
    auto* button = form.Add<TButtonPict>("Button", nullptr, -1);
    int runs = 0;
    button->SetAction(
        (new TActionList(&form, &images))->Add({.Caption = "Hidden", .ImageIndex = 6, .OnExecute = [&] { ++runs; }}));
    Click(button);
    Press(button, Qt::Key_Return);
    EXPECT_EQ(runs, 2);
    // Return ran the focused button's action and did not reach the form's OK button.
    EXPECT_EQ(form.OkClicks, 0);
    EXPECT_EQ(MiddleOf(button), Qt::blue);
    button->SetImageIndex(5);
    EXPECT_EQ(MiddleOf(button), Qt::red);
    button->SetPressedImageIndex(6);
    button->setDown(true);
    EXPECT_EQ(MiddleOf(button), Qt::blue);
}

TEST(ButtonPict, OnlyItsRightPartOpensTheMenu)
{
    CTestForm form;
    auto* button = form.Add<TButtonPict>("Button", "Оновити");
    QMenu menu;
    menu.addAction("Пізніше");
    button->SetDropDownMenu(&menu);
    QString log;
    button->OnClick = [&] { log += 'c'; };
    QObject::connect(&menu, &QMenu::aboutToShow, [&] {
        log += 'm';
        // aboutToShow comes before the menu is visible. The zero timer fires once events are
        // processed again, so the menu closes by itself and the test can go on.
        QTimer::singleShot(0, &menu, &QMenu::close);
    });
    Activate(&form);
    // The menu part is the rightmost 17 pixels: width - 18 is still a plain click, width - 17
    // opens the menu. With Alt+Down and the dropdown-only click, the log becomes "cmmm".
    Click(button, {button->width() - 18, 5});
    Click(button, {button->width() - 17, 5});
    Press(button, Qt::Key_Down, Qt::AltModifier);
    button->SetOptions({bpDrawCaption, bpOnlyDropdown});
    Click(button);
    EXPECT_EQ(log, "cmmm");

    const int withMenu = button->sizeHint().width();
    auto* gone = new QMenu;
    button->SetDropDownMenu(gone);
    EXPECT_EQ(button->GetDropDownMenu(), gone);
    // The button doesn't own the menu and must notice its deletion; its size hint then gives up
    // the room for the menu part.
    delete gone;
    EXPECT_EQ(button->GetDropDownMenu(), nullptr);
    EXPECT_LT(button->sizeHint().width(), withMenu);
}

TEST(ButtonPict, AlternateCaptionsAreNeverEmptyWhileInUse)
{
    const QString empty = "Setted option UseAlterCaptions - can't set empty AlterCaptions";
    TButtonPict button(nullptr, {}, "OK");
    button.SetOptions(button.GetOptions() + bpUseAlterCaptions);
    button.EditAlterCaptions([](QStringList& captions) { captions << "Стоп"; });
    EXPECT_EQ(button.GetCaption(), "OK");
    button.SetAlterCaptionIndex(1);
    EXPECT_EQ(MessageRaisedBy([&] { button.SetAlterCaptionIndex(2); }), "AlterCaptionIndex value out of range");
    // A refused replacement keeps the old captions and the current index, as the next check shows.
    EXPECT_EQ(MessageRaisedBy([&] { button.SetAlterCaptions({}); }), empty);
    EXPECT_EQ(button.GetCaption(), "Стоп");
    button.SetAlterCaptions({"Далі"});
    EXPECT_EQ(button.GetCaption(), "Далі");
    // The callback edits the list by reference, so here the captions really are emptied: besides
    // raising the error, the button drops the option and resets the index to -1.
    EXPECT_EQ(MessageRaisedBy([&] { button.EditAlterCaptions([](QStringList& captions) { captions.clear(); }); }),
              empty);
    EXPECT_FALSE(button.GetOptions().Contains(bpUseAlterCaptions));
    EXPECT_EQ(button.GetAlterCaptionIndex(), -1);
}

TEST(ButtonPict, ADisabledCaptionIsEmbossed)
{
    CTestForm form;
    auto* button = form.Add<TButtonPict>("Button", "Зберегти");
    button->setEnabled(false);
    QFont sharp = button->font();
    // Without antialiasing the text's pixels have exactly the shadow or highlight colour; blended
    // edges would not match.
    sharp.setStyleStrategy(QFont::NoAntialias);
    button->setFont(sharp);
    const QImage face = button->grab().toImage();
    const QRgb shadow = ToQColor(clBtnShadow).rgb(), light = ToQColor(clBtnHighlight).rgb();
    int shadows = 0, lightBelowShadow = 0;
    // Both loops start at 1 because the pixel above and to the left is read too.
    for (int y = 1; y < face.height(); ++y) {
        for (int x = 1; x < face.width(); ++x) {
            shadows += face.pixel(x, y) == shadow;
            // Counts highlight pixels one step right of and below a shadow pixel: light at (5, 4)
            // counts when (4, 3) is shadow.
            lightBelowShadow += face.pixel(x, y) == light && face.pixel(x - 1, y - 1) == shadow;
        }
    }
    EXPECT_GT(shadows, 20);
    EXPECT_GT(lightBelowShadow, 5);
}
