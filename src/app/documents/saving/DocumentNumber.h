#pragma once

#include <QString>

struct CDBDocument;

/// Contract numbers. Every failure of their own is a `CMessException`.

struct CNumberParts {
    QString WorkKindPrefix;
    QString ExecutorCode;
    int Year = 0;
    /// Not used in a key.
    int Counter = 0;
};

/// A template's codes are %Y{width,flag}, %E{flag}, %W{flag}, %N{width} and %S{text}; any other character after "%"
/// stands for itself. In key mode the result names the counter: it lacks %N, %S and every code whose flag is "N".
QString ExpandNumberTemplate(const QString& pattern, const CNumberParts& parts, bool keyMode);

/// Consumes a value of the counter that the system variable DOC_NUMBER_TEMPLATE selects. Needs the document lock.
QString GetNewDocumentNumber(int wk_id, int year, int of_id);
/// Draws until a number comes up that no contract has ever carried.
QString DrawUnusedNumber(const CDBDocument& contract);
