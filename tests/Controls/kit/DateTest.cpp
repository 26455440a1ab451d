/*
 * Tests the date layout as plain calculation first, then a date edit on a form through keys,
 * clipboard, wheel, check box and drop-down calendar. The edit holds a text made of day, month and
 * year cells next to a stored date, and many tests turn on when the one becomes the other: a valid
 * text is stored at once, an invalid one is reported when the user tries to leave. Shown gives the
 * text with its selection and Stored the date. Changes, Accepts and Errors record what the control
 * told the outside.
 */
#include "Controls/common/NullValues.h"
#include "Controls/date/DateCalendar.h"
#include "Controls/date/DateExt.h"
#include "support/input/TestForm.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>

namespace {

const TDateExtOptions MayBeEmpty{deoAllowEmptyDate, deoEmptyReturnsNull};

class DateExt : public testing::Test {
protected:
    DateExt()
    {
        // The date is set before the callbacks are attached, so both counters start at 0.
        Edit->SetDate(EncodeDate(2017, 3, 21));
        Edit->OnChange = [this] { ++Changes; };
        Edit->OnAcceptDate = [this] { ++Accepts; };
        Focus(Edit);
    }

    /// The text with its selection in brackets.
    QString Shown() const
    {
        // The closing bracket goes in first, so that the selection's start still fits the second
        // insertion.
        return Edit->GetText().insert(Edit->GetSelStart() + Edit->GetSelLength(), ']').insert(Edit->GetSelStart(), '[');
    }

    // Needs a valid text or an allowed empty one, because GetDate raises an error for a date such
    // as 31.04.2017.
    QString Stored() const { return DateToStr(Edit->GetDate()); }

    void UseFormat(const QString& format)
    {
        Edit->SetDateFormat(format);
        // Adds to the options instead of replacing them, so a test may choose its own first.
        Edit->SetOptions(Edit->GetOptions() + deoOverrideSystemFormat);
    }

    /// One key for each letter: Left, Right, Up, Down, Home, End, X for Delete; in lower case, with Shift.
    void Keys(const QString& letters)
    {
        // The order must match the letters in the string below, whose index picks the key. A
        // letter outside that string has no key.
        const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down,
                                Qt::Key_Home, Qt::Key_End,   Qt::Key_Delete};
        for (const QChar letter : letters)
            Press(Edit, keys[QString("LRUDHEX").indexOf(letter.toUpper())],
                  letter.isLower() ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void StartWith(const QString& date)
    {
        Edit->SetText(date);
        Edit->selectAll();
    }

    // Declared before Form, so the error collector and the counters are still there while the form
    // and its edit are destroyed.
    CShownErrors Errors;
    int Changes = 0, Accepts = 0;
    CTestForm Form;
    TDateExt* Edit = Form.Add<TDateExt>();
};

} // namespace

TEST(DateLayout, FollowsTheFormat)
{
    const std::pair<QString, QString> cases[] = {
        {"dd.MM.yyyy", "05.03.2017"},     {"d/M/yy", "05/03/17"},
        {"yyyy-MM-dd", "2017-03-05"},     {"\"day \"d.m.yyy' y''s'", "day 05.03.2017 y's"},
        {"dd.mm.yyyy dd", "05.03.2017 "},
    };
    // Single letters still give two digits, and three y give four. Quoted text is copied, with a
    // doubled quote inside it standing for one. A second "dd" yields nothing, but the space before
    // it stays.
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(CDateLayout(format).Format({2017, 3, 5}), expected);
}

TEST(DateLayout, JudgesATextByItsCells)
{
    const std::pair<QString, TDateExtCellState> cases[] = {
        {"29.02.2016", dcsValid},   {"29-02-2016 x", dcsValid}, {"29.02.2017", dcsInvalid}, {"4 .3 .17  ", dcsPartial},
        {"0 .03.2017", dcsInvalid}, {" 4.03.2017", dcsInvalid}, {"01.13.2017", dcsInvalid}, {"01.01.201 ", dcsInvalid},
        {"01.01.1799", dcsInvalid}, {"01.01.17", dcsInvalid},   {"01.  .2017", dcsInvalid}, {"", dcsInvalid},
    };
    CDateLayout layout;
    // Cells are read at fixed places: the separators' characters and what follows the year do not
    // matter. Digits start at the left of a cell, so "4 " can still be completed while " 4"
    // cannot. "01.01.17" fails because its year cell is cut short, whereas "17" with two blanks is
    // partial.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(layout.GetStringCellsState(text), expected) << text;

    // The two digits fall into the hundred years that end with LastTwoDigitsYear. With 2029 that
    // is 1930 to 2029, so 29 gives 2029 and 30 gives 1930.
    for (const auto& [last, digits, year] :
         {std::tuple{2029, 29, 2029}, {2029, 30, 1930}, {1950, 45, 1945}, {1950, 60, 1860}}) {
        layout.LastTwoDigitsYear = last;
        EXPECT_EQ(layout.GetFullYear(digits), year);
    }
}

TEST_F(DateExt, DigitsFillTheCellsInTurn)
{
    const std::pair<QString, QString> cases[] = {
        {"05122020", "[05.12.2020]"},  {"4", "[4 ].03.2017"},        {"4.7.", "04.07.[2017]"},
        {"4.7.30.", "[04.07.1930]"},   {"0.x-", "[0 ].03.2017"},     {"45", "[45].03.2017"},
        {"4512", "12.[03].2017"},      {"31042017", "31.04.[2017]"}, {"05\b\b\b", "[0 ].  .2017"},
        {"05\b\b\b7", "07.[  ].2017"},
    };
    // A finished cell passes the selection on, and a separator finishes it early, as "4." becomes
    // "04". An impossible day such as 45 keeps the selection, and the next digits overwrite it.
    // 31.04.2017 fills every cell but is no date, so the year stays selected instead of the whole
    // text.
    for (const auto& [typed, expected] : cases) {
        StartWith("21.03.2017");
        Type(Edit, typed);
        EXPECT_EQ(Shown(), expected) << typed;
    }
}

TEST_F(DateExt, ArrowsMoveExtendAndStep)
{
    const std::pair<QString, QString> cases[] = {
        {"L", "[31].12.9999"},    {"R", "31.12.[9999]"},   {"HR", "31.[12].9999"},   {"HL", "31.12.[9999]"},
        {"ER", "[31].12.9999"},   {"Hr", "[31.12].9999"},  {"Hrrl", "[31.12].9999"}, {"HRl", "[31.]12.9999"},
        {"HRe", "31.[12.9999]"},  {"Eh", "[31.12.]9999"},  {"Hl", "[31].12.9999"},   {"Ellr", "31.[12.]9999"},
        {"HU", "[01].12.9999"},   {"HUD", "[31].12.9999"}, {"HRU", "31.[01].9999"},  {"EU", "31.12.[9999]"},
        {"HReX", "31.[  ].    "}, {"X", "[  ].  .    "},
    };
    // Left and Right go round from one end to the other, and Shift extends the selection by cells.
    // Up and Down turn day and month within the cell, so 31 becomes 01 with the month unchanged,
    // but the year stops at 9999.
    for (const auto& [keys, expected] : cases) {
        StartWith("31.12.9999");
        Keys(keys);
        EXPECT_EQ(Shown(), expected) << keys;
    }
    // The last case left all cells empty; Up in an empty cell fills in today's part, so three
    // steps make today's date.
    Keys("URURU");
    EXPECT_EQ(Edit->GetDate(), Date());
    StartWith("31.12.2000");
    // The point lies just past "31.1", inside the month, and two wheel notches down take 12 to 10.
    Click(Edit, {Edit->fontMetrics().horizontalAdvance("31.1") + 3, 8});
    TurnWheel(Edit, -2);
    EXPECT_EQ(Shown(), "31.[10].2000");
}

TEST_F(DateExt, AValidTextIsAlwaysStored)
{
    StartWith("31.03.2017");
    // StartWith may itself have counted a change.
    Changes = 0;
    // The month goes to 04 and the year to 2018, both giving a 31 April that is not stored.
    // Stepping the month back to 03 makes the text valid, and that is the one change.
    Keys("HRURULD");
    EXPECT_EQ(Stored(), "31.03.2018");
    EXPECT_EQ(Changes, 1);
}

TEST_F(DateExt, AnInvalidDateKeepsTheFocusAndOkDoesNotRun)
{
    const QString message = "Bad date: '31.04.2017'.\nCorrect date format is 'Day.Month.Year'.";
    // Return, Tab and the click on OK each try to leave and each show the message, hence three of
    // them.
    Type(Edit, "3104\n\t");
    Click(Form.Ok);
    EXPECT_EQ(Errors.Take(), QStringList(3, message));
    EXPECT_EQ(MessageRaisedBy([&] { Edit->GetDate(); }), message);
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Shown(), "31.04.[2017]");
    EXPECT_EQ(Form.OkClicks + Accepts, 0);

    // Brings the month back to 03 but keeps the typed day 31. The 18 then completes the year, and
    // Return and Tab together accept the date once.
    Press(Edit, Qt::Key_Backspace, Qt::ControlModifier);
    Type(Edit, "18\n\t");
    EXPECT_EQ(Stored(), "31.03.2018");
    EXPECT_EQ(Form.OkClicks, 1);
    EXPECT_EQ(Accepts, 1);
}

TEST_F(DateExt, AnEmptyDateReadsAsTheNullDate)
{
    Edit->SetOptions(MayBeEmpty);
    Edit->SetEmptyText("<поточна дата>");
    Keys("X");
    EXPECT_EQ(Edit->GetText(), "<поточна дата>");
    EXPECT_EQ(Edit->GetDate().Val, 0.0);
    Edit->NullDate = NullDateValue;
    EXPECT_EQ(Edit->GetDate(), NullDateValue);

    // Typing a day into the empty edit takes month and year from the date held before, March 2017.
    Type(Edit, "05");
    EXPECT_EQ(Stored(), "05.03.2017");
    Keys("HXRXRX");
    Press(Edit, Qt::Key_Tab);
    EXPECT_FALSE(Edit->GetChecked());
    EXPECT_EQ(Errors.Take(), QStringList());

    Edit->SetDate(EncodeDate(2017, 3, 5));
    Edit->SetDate(NullDateValue);
    // Without deoEmptyReturnsNull an empty edit still answers with its last date, although it
    // counts as unchecked.
    Edit->SetOptions({deoAllowEmptyDate});
    EXPECT_FALSE(Edit->GetChecked());
    EXPECT_EQ(Stored(), "05.03.2017");
}

TEST_F(DateExt, CodeSetsOnlyDatesInRange)
{
    Edit->SetDate(EncodeDate(2017, 3, 21) + 0.5);
    EXPECT_EQ(Changes, 0);
    // Dates before the end of 1899 are negative, and their fraction still counts the time forward,
    // so this is noon on 1 January 1800 and within range. It is the one change counted: the first
    // call stays on the same day, and the others are refused.
    Edit->SetDate(EncodeDate(1800, 1, 1) - 0.5);
    EXPECT_EQ(Stored(), "01.01.1800");
    EXPECT_EQ(MessageRaisedBy([&] { Edit->SetDate(EncodeDate(1799, 12, 31)); }),
              "Bad date: '31.12.1799'.\nCorrect date format is 'Day.Month.Year'.\n"
              "Date must be in range '01.01.1800' - '31.12.9999'.");
    EXPECT_ANY_THROW(Edit->SetDate(EncodeDate(9999, 12, 31) + 0.5));
    EXPECT_ANY_THROW(Edit->SetDate(NullDateValue));
    EXPECT_EQ(MessageRaisedBy([&] { Edit->SetLastTwoDigitsYear(1899); }),
              "LastTwoDigitsYear must be in range [1900..9999]");
    EXPECT_EQ(Changes, 1);
}

// The two-digit format hides the century, so the edit has to remember the full year. Stepping goes
// from 2035 to 2036 and the calendar keeps 2035, while typing 36 or setting the text "01.01.35"
// gives the 1900s.
TEST_F(DateExt, OnlyTypedYearDigitsGoThroughTheCenturyRule)
{
    UseFormat("dd.mm.yy");
    Edit->SetDate(EncodeDate(2035, 1, 1));
    Keys("H");
    Type(Edit, "0203");
    Keys("U");
    EXPECT_EQ(Stored(), "02.03.2036");
    Type(Edit, "36");
    EXPECT_EQ(Stored(), "02.03.1936");
    Edit->SetDate(EncodeDate(2035, 1, 1));
    Edit->SetText("01.01.35");
    EXPECT_EQ(Stored(), "01.01.1935");
    Edit->SetDate(EncodeDate(2035, 1, 1));
    Press(Edit, Qt::Key_Down, Qt::AltModifier);
    Keys("D");
    Press(Edit, Qt::Key_Return);
    EXPECT_EQ(Stored(), "08.01.2035");
}

TEST_F(DateExt, PastesACellOrAWholeDateAndUndoes)
{
    Keys("H");
    // An empty paste does nothing. The 5 goes into the selected day alone, a full date replaces
    // everything, and "abc" is reported and leaves the date as it was.
    Paste(Edit, "");
    Paste(Edit, "5");
    EXPECT_EQ(Shown(), "[05].03.2017");
    Paste(Edit, "14.10.2020\n");
    EXPECT_EQ(Shown(), "[14.10.2020]");
    EXPECT_EQ(Errors.Take(), QStringList());
    Paste(Edit, "abc");
    EXPECT_EQ(Errors.Take(), QStringList{"Bad date: 'abc'.\nCorrect date format is 'Day.Month.Year'."});

    Type(Edit, "0102");
    // Undo has a single step and turns on itself: the first Ctrl+Z takes back both typed cells,
    // the second brings them in again.
    for (const QString expected : {"14.10.2020", "01.02.2020"}) {
        Press(Edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Stored(), expected);
    }
}

TEST_F(DateExt, TheCheckBoxIsPartOfTheControl)
{
    int exits = 0;
    Edit->OnExit = [&] { ++exits; };
    Edit->SetShowCheckbox(true);
    QWidget* box = Find(Edit, "DateCheckBox");
    // With the check box shown, Left from the day goes to the box instead of round to the year,
    // and Left from the box goes on to the year. Such moves stay inside the control, so OnExit
    // must not run.
    Keys("HL");
    ASSERT_TRUE(box->hasFocus());
    Press(Edit, Qt::Key_Space);
    EXPECT_FALSE(Edit->GetChecked());
    Click(box);
    Keys("L");
    EXPECT_EQ(Shown(), "21.03.[2017]");
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Accepts, 2);
    EXPECT_EQ(exits, 0);
    Keys("R");
    Press(Edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Form.Before->hasFocus());

    // Without deoAllowEmptyDate in the options a click cannot clear the check.
    Edit->SetOptions({deoShowCheckbox});
    Click(box);
    EXPECT_TRUE(Edit->GetChecked());
}

TEST_F(DateExt, ReadOnlyOnlyCopies)
{
    Edit->SetShowCheckbox(true);
    Edit->setProperty("ReadOnly", true);
    Type(Edit, "05\b");
    Paste(Edit, "01.01.2001");
    Keys("UX");
    TurnWheel(Edit, 1);
    Press(Edit, Qt::Key_PageDown);
    // Cutting acts as copying here: the text stays and the date reaches the clipboard.
    Press(Edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(Edit->GetDroppedDown() || Find(Edit, "DateButton")->isVisible() ||
                 Find(Edit, "DateCheckBox")->isVisible());
    EXPECT_EQ(Stored(), "21.03.2017");
    EXPECT_EQ(QApplication::clipboard()->text(), "21.03.2017");
}

TEST_F(DateExt, SavesItsState)
{
    Edit->SetOptions(MayBeEmpty);
    // "yes" is not taken as checked, whereas "1" is. The date is kept and saved even while
    // unchecked, so checking later brings it back.
    Edit->SetIniStrings("Date=01.02.2003\nChecked=yes");
    EXPECT_EQ(Edit->GetIniStrings(), "Date=01.02.2003\nChecked=false");
    // A failed load must not leave the edit half changed: the unreadable date keeps Checked from
    // being applied.
    EXPECT_ANY_THROW(Edit->SetIniStrings("Date=31.02.2003\nChecked=1"));
    EXPECT_FALSE(Edit->GetChecked());
    Edit->SetIniStrings("Checked=1");
    EXPECT_EQ(Stored(), "01.02.2003");
}

TEST_F(DateExt, TheCalendarChoosesWithEnterAndCancelsWithEsc)
{
    // Escape goes first, so the second pass starts from 21 March again. Down adds a week, the
    // wheel three days, giving 31 March, and the next month shortens that to 30 April.
    for (const Qt::Key last : {Qt::Key_Escape, Qt::Key_Return}) {
        Press(Edit, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(Edit->GetDroppedDown());
        auto* calendar = Find<QCalendarWidget>(Edit, "Calendar");
        Keys("D");
        TurnWheel(calendar, 3);
        calendar->showNextMonth();
        Press(Edit, last);
        EXPECT_FALSE(Edit->GetDroppedDown());
        EXPECT_EQ(Shown(), last == Qt::Key_Return ? "[30.04.2017]" : "[21.03.2017]");
    }
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Form.OkClicks, 0);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Accepts, 1);
}

TEST_F(DateExt, TheCalendarStepsYearsOverItsTitleAndDaysOverTheMonth)
{
    Edit->SetDate(EncodeDate(2016, 2, 29));
    Edit->SetDroppedDown(true);
    auto* calendar = Edit->findChild<TDateExtCalendar*>();
    ASSERT_TRUE(calendar);
    auto* month = Find<QCalendarWidget>(Edit, "Calendar");
    const auto shown = [month] { return month->selectedDate(); };
    QWidget* title = month->findChild<QWidget*>("qt_calendar_navigationbar");
    ASSERT_TRUE(title);
    // Each step starts from the result of the one before. The year 2017 shortens 29 February to
    // the 28th, and 2020 does not restore it. Steps past either end stop at that limit, and the
    // extreme int values check that adding to the year does not overflow.
    const std::pair<std::function<void()>, QDate> steps[] = {
        {[&] { TurnWheel(title, 1); }, {2017, 2, 28}},
        {[&] { calendar->IncreaseYear(3); }, {2020, 2, 28}},
        {[&] { TurnWheel(month, -2); }, {2020, 2, 26}},
        {[&] { calendar->IncreaseYear(-1000); }, {1800, 2, 26}},
        {[&] { calendar->IncreaseYear(std::numeric_limits<int>::max()); }, {9999, 2, 26}},
        {[&] { calendar->IncreaseDate(400); }, {9999, 12, 31}},
        {[&] { calendar->IncreaseYear(std::numeric_limits<int>::min()); }, {1800, 12, 31}},
        {[&] { calendar->IncreaseDate(-400); }, {1800, 1, 1}},
    };
    for (const auto& [step, expected] : steps) {
        step();
        EXPECT_EQ(shown(), expected);
    }
    Press(Edit, Qt::Key_Return);
    EXPECT_EQ(Stored(), "01.01.1800");
    EXPECT_EQ(Changes, 2); // SetDate, then the choice
}

TEST_F(DateExt, TheCalendarIsPaintedInItsColours)
{
    // Gives the part of the widget's pixels with exactly this colour. Smoothed edges of letters do
    // not match, so text is expected to have some hits and a background more than half.
    const auto share = [](QWidget* widget, TColor color) {
        const QImage image = widget->grab().toImage();
        qsizetype hits = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                hits += image.pixelColor(x, y) == ToQColor(color);
        return double(hits) / (image.width() * image.height());
    };
    const TMonthCalColors chosen{
        .BackColor = 0x40E0F0, .TextColor = 0x201080, .TitleBackColor = 0x603010, .TitleTextColor = 0xF0F0E0};
    // The coloured pass goes first, so that the second can show that none of those backgrounds or
    // day texts remain.
    for (const bool colored : {true, false}) {
        Edit->SetCalColors(colored ? chosen : TMonthCalColors{});
        Edit->SetDroppedDown(true);
        auto* month = Find<QCalendarWidget>(Edit, "Calendar");
        QWidget* days = month->findChild<QAbstractItemView*>()->viewport();
        QWidget* title = month->findChild<QWidget*>("qt_calendar_navigationbar");
        ASSERT_TRUE(title);
        if (colored) {
            EXPECT_GT(share(days, chosen.BackColor), 0.5);
            EXPECT_GT(share(days, chosen.TextColor), 0);
            EXPECT_GT(share(title, chosen.TitleBackColor), 0.5);
            EXPECT_GT(share(title, chosen.TitleTextColor), 0);
        } else {
            // Without colours of its own the calendar takes the theme's again.
            for (const TColor color : {chosen.BackColor, chosen.TextColor, chosen.TitleBackColor})
                EXPECT_EQ(share(days, color) + share(title, color), 0) << color;
        }
        // Closed so that the next pass opens the calendar with the other colours.
        Edit->SetDroppedDown(false);
    }
}
