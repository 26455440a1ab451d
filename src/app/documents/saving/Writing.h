#pragma once

#include "app/reference/common/SaveFailures.h"

#include <optional>

class CTransactionScope;

/// What saving and deleting a document have in common.

/// Runs a function that holds a transaction and, once that has been rolled back, shows whatever it raised.
TSaveAnswer RunWriting(const std::function<void()>& write);

/// Runs a function that holds a transaction, and runs it again after a short pause while the server refuses it for a
/// deadlock (which on a cluster is also a clash with another node's commit), for up to a minute, or a few times for a
/// lock that it waited for too long. Such a transaction was rolled back, so running it again stores nothing twice; and
/// it makes its own tests once more, such as that of a document changed meanwhile. The last refusal is raised.
void RepeatingWhileRefused(const std::function<void()>& transaction);

/// Yes or No with a warning sign; No is the default.
bool ConfirmWriting(const QString& question);

/// Commits. When the answer is lost, the unanswered save of `ticket` is kept for the next start of the program; when
/// the server refuses the commit, nothing was stored, and the ticket goes.
void CommitOrKeep(CTransactionScope& transaction, std::optional<int>& ticket);

/// The e-document with its parameters.
void EraseEDocument(int ed_id);
/// Returns the entry's id.
int LogDocumentAction(int action, int dc_id, const QString& text);
