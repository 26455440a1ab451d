#pragma once

#include <QString>

/// Puts single spaces where they belong around words, punctuation and quotation marks.
QString NormalizeTextSpacing(const QString& text, bool questionAsLetter = false);

/// What GetPersonNamePart takes from "surname, given name, patronymic".
enum TNamePart {
    NameInitials = -2,
    NameSurnameAndInitials = -1,
    NameFull = 0,
    NameSurname = 1,
    NameGiven = 2,
    NamePatronymic = 3,
    NameAfterPatronymic = 4,
    NameFromPatronymic = 5,
};

/// Empty for an operation that is no TNamePart.
QString GetPersonNamePart(const QString& fullName, int operation);
