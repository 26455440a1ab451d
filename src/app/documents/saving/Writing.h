#pragma once

#include "app/data/RepeatingWhileRefused.h"
#include "app/reference/common/SaveFailures.h"

#include <optional>

class CTransactionScope;

/// What saving and deleting a document have in common.

/// Runs a function that holds a transaction and, once that has been rolled back, shows whatever it raised.
TSaveAnswer RunWriting(const std::function<void()>& write);

/// Yes or No with a warning sign; No is the default.
bool ConfirmWriting(const QString& question);

/// Commits. When the answer is lost, the unanswered save of `ticket` is kept for the next start of the program; when
/// the server refuses the commit, or had ended the idle transaction before it, nothing was stored, and the ticket goes.
void CommitOrKeep(CTransactionScope& transaction, std::optional<int>& ticket);

/// The e-document with its parameters.
void EraseEDocument(int ed_id);
/// Returns the entry's id.
int LogDocumentAction(int action, int dc_id, const QString& text);
