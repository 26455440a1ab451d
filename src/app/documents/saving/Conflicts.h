#pragma once

#include "app/documents/model/DocumentDraft.h"

/// Tests of a draft against what other workstations have stored. They are final only under the document lock.

inline constexpr const char* ConcurrentChangeMessage =
    "Вибраний документ було змінено іншим користувачем.\nПродовження роботи неможливо";

/// The document, an e-document about to be updated, or what a new agreement takes from its contract is no longer as
/// the card read it.
bool WasChangedMeanwhile(const CDocumentDraft& draft);

/// The message for the operator when another document of the kind has this number and date; otherwise empty.
QString FindDuplicateNumber(const CDBDocument& document, DocumentEditMode mode);
