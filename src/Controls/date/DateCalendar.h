#pragma once

#include "platform/runtime/DateTime.h"

#include <QFrame>
#include <functional>

class QCalendarWidget;
class TDateExt;

/// The month calendar that drops down from a date edit. Enter or a click on a day chooses; Esc or a click outside
/// closes it.
class TDateExtCalendar : public QFrame {
public:
    explicit TDateExtCalendar(TDateExt* edit);

    TDateExt* GetDateExt() const { return FEdit; }
    void DropDown(const TDateParts& date);
    /// Stays within the dates that the edit can hold.
    void IncreaseDate(int days);
    /// Whole years, within the years that the edit can hold; 29 February becomes 28 February in a common year.
    void IncreaseYear(int years);

    /// Runs after the calendar has closed.
    std::function<void(TDateTime)> OnChoose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ApplyColors();
    void ShowMonth(int year, int month);
    void Choose(QDate date);

    TDateExt* FEdit;
    QCalendarWidget* FMonth;
    QWidget* FTitle;
    bool FPressedInside = false;
};
