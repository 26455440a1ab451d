/*
 * Shows a QCalendarWidget in a popup frame that belongs to a date edit and passes the chosen day
 * to OnChoose. DropDown() sets the selection, the colours and the mouse flags anew before it shows
 * the frame. Paging and the wheel only move the selection; Choose() is what closes the calendar
 * and reports a date. An event filter on the day grid and the title handles the wheel, and also a
 * press that began on the edit's button.
 */
#include "Controls/date/DateCalendar.h"

#include "Controls/date/DateExt.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QMouseEvent>
#include <QTextCharFormat>

TDateExtCalendar::TDateExtCalendar(TDateExt* edit)
    : QFrame(edit, Qt::Popup), FEdit(edit), FMonth(Make<QCalendarWidget>(this, "Calendar"))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(FMonth);

    FMonth->setLocale(QLocale(QLocale::Ukrainian));
    FMonth->setFirstDayOfWeek(Qt::Monday);
    FMonth->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    FMonth->setDateEditEnabled(false);
    FMonth->setDateRange({MinEditYear, 1, 1}, {MaxEditYear, 12, 31});
    // The grid is a scroll area, so its mouse and wheel events arrive at the viewport and not at
    // the view itself.
    FMonth->findChild<QAbstractItemView*>()->viewport()->installEventFilter(this);
    // The title holds the month and the year; the wheel there steps years, as it does in the year's own spin box.
    FTitle = FMonth->findChild<QWidget*>("qt_calendar_navigationbar");
    // The name is internal to Qt, so the search may find nothing; the title then merely lacks its
    // wheel steps.
    if (FTitle)
        FTitle->installEventFilter(this);
    // A double click can raise both signals; Choose() ignores the one that comes after the
    // calendar is hidden.
    for (const auto chosen : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        ConnectGuarded(FMonth, chosen, this, [this](QDate date) { Choose(date); });
    connect(FMonth, &QCalendarWidget::currentPageChanged, this, &TDateExtCalendar::ShowMonth);
}

void TDateExtCalendar::DropDown(const TDateParts& date)
{
    QTextCharFormat today;
    today.setFontWeight(QFont::Bold);
    today.setFontUnderline(true);
    // A null date clears the formats of all days, so the mark does not stay on yesterday when the
    // program runs past midnight.
    FMonth->setDateTextFormat({}, {});
    FMonth->setDateTextFormat(QDate::currentDate(), today);
    FMonth->setSelectedDate({date.Year, date.Month, date.Day});
    ApplyColors();

    FPressedInside = false;
    setAttribute(Qt::WA_NoMouseReplay, false);
    // The position is worked out from size(), so the size must be final first.
    adjustSize();
    move(DropDownPosition(FEdit, size()));
    show();
    FMonth->setFocus();
    FEdit->update();
}

void TDateExtCalendar::ApplyColors()
{
    const TMonthCalColors& wanted = FEdit->GetCalColors();
    QPalette colors;
    // A colour left at clDefault is not set at all, and that role goes on inheriting from the
    // parent's palette.
    for (const auto& [role, color] : {std::pair{QPalette::Base, wanted.BackColor},
                                      {QPalette::Text, wanted.TextColor},
                                      {QPalette::Highlight, wanted.TitleBackColor},
                                      {QPalette::HighlightedText, wanted.TitleTextColor}})
        if (color != clDefault)
            colors.setColor(role, ToQColor(color));
    FMonth->setPalette(colors);
}

/// Paging takes the selection along, so that Enter never chooses a day that is out of sight.
void TDateExtCalendar::ShowMonth(int year, int month)
{
    // Selecting a date can turn the page and so lead back here; the comparison ends that loop.
    // Paging from 31 March to April selects 30 April.
    const QDate selected = FMonth->selectedDate();
    if (selected.year() != year || selected.month() != month)
        FMonth->setSelectedDate({year, month, std::min(selected.day(), CDateLayout::GetMaxDay(month, year))});
}

void TDateExtCalendar::IncreaseDate(int days)
{
    FMonth->setSelectedDate(
        std::clamp(FMonth->selectedDate().addDays(days), FMonth->minimumDate(), FMonth->maximumDate()));
}

void TDateExtCalendar::IncreaseYear(int years)
{
    const QDate from = FMonth->selectedDate();
    // The sum is made in 64 bits, so a huge step cannot overflow before it is clamped.
    const int year = static_cast<int>(std::clamp<qint64>(qint64(from.year()) + years, MinEditYear, MaxEditYear));
    FMonth->setSelectedDate({year, from.month(), std::min(from.day(), CDateLayout::GetMaxDay(from.month(), year))});
}

void TDateExtCalendar::Choose(QDate date)
{
    if (!isVisible())
        return;
    hide();
    OnChoose(EncodeDate(date.year(), date.month(), date.day()));
}

bool TDateExtCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
        if (watched == FTitle)
            IncreaseYear(notches);
        else
            IncreaseDate(notches);
        // Handled here, so the calendar does not page by a month as well.
        return true;
    }
    if (watched == FTitle)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        FPressedInside = true;
    if (event->type() == QEvent::MouseMove && !FPressedInside) {
        // A press on the edit's button that is dragged in here goes on as a press on a day.
        const auto* move = static_cast<QMouseEvent*>(event);
        // The press made here passes through this same filter and sets FPressedInside, so only the
        // first move of a drag is turned into a press.
        QMouseEvent press(QEvent::MouseButtonPress, move->position(), move->globalPosition(), Qt::LeftButton,
                          Qt::LeftButton, {});
        if (move->buttons().testFlag(Qt::LeftButton))
            QApplication::sendEvent(watched, &press);
    }
    return false;
}

void TDateExtCalendar::mousePressEvent(QMouseEvent* event)
{
    // A press on the edit only closes the calendar; passed on to the button, it would open it again.
    setAttribute(Qt::WA_NoMouseReplay, FEdit->rect().contains(FEdit->mapFromGlobal(event->globalPosition().toPoint())));
    QFrame::mousePressEvent(event);
}

// Runs however the calendar closes: by a choice, by Esc or by a click outside.
void TDateExtCalendar::hideEvent(QHideEvent*)
{
    FEdit->update();
}
