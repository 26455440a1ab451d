#pragma once

#include "app/printing/document/DocumentCall.h"

/// The script functions of a document. Stored templates call them by name, so names, arguments and results are fixed.
/// Null values reach the script as the data model holds them.

using TCall = const CDocumentCall&;

struct CDocumentFunction {
    using TAnswer = std::function<Variant(TCall call)>;

    /// `signature` is what follows the name in the declaration; one without a result declares a procedure.
    CDocumentFunction(const QString& name, const QString& signature, QString description, TAnswer answer);

    QString Name;
    QString Declaration;
    QString Description;
    TAnswer Answer;
};

using TDocumentFunctions = std::vector<CDocumentFunction>;

/// All of them, in the order of registration.
const TDocumentFunctions& DocumentFunctions();
/// In any letter case; null when there is none.
const CDocumentFunction* FindDocumentFunction(const QString& name);

// The groups that have a file of their own.
TDocumentFunctions ExecutorFunctions();
TDocumentFunctions CustomerFunctions();
TDocumentFunctions PartyFunctions();
TDocumentFunctions ParameterFunctions();
TDocumentFunctions EDocumentFunctions();
TDocumentFunctions EDocumentParameterFunctions();

/// "31.12.2026"; empty for the null date.
QString DocumentDateText(TDateTime date);
