#pragma once

#include <QString>
#include <array>

/// How numbers and dates look. The program has one look, whatever the locale of the machine is.
struct TFormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = QChar(QChar::Nbsp);
    QChar DateSeparator = u'.';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = "dd.mm.yyyy";
    QString LongDateFormat = "d mmmm yyyy' р.'";
    QString ShortTimeFormat = "h:nn";
    QString LongTimeFormat = "h:nn:ss";
    QString CurrencyString = "грн";
    std::array<QString, 12> ShortMonthNames = {"січ", "лют", "бер", "кві", "тра", "чер",
                                               "лип", "сер", "вер", "жов", "лис", "гру"};
    std::array<QString, 12> LongMonthNames = {"січень", "лютий",   "березень", "квітень", "травень",  "червень",
                                              "липень", "серпень", "вересень", "жовтень", "листопад", "грудень"};
    /// Day names begin with Sunday, as `DayOfWeek` counts.
    std::array<QString, 7> ShortDayNames = {"Нд", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"};
    std::array<QString, 7> LongDayNames = {"неділя", "понеділок", "вівторок", "середа", "четвер", "п'ятниця", "субота"};
};

/// What the user sees and types: "31.12.2026", "1 234,5".
const TFormatSettings& FormatSettings();
/// The same with a decimal point, for stored texts and SQL.
const TFormatSettings& InvariantFormatSettings();
