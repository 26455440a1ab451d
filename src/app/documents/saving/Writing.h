#pragma once

#include <QString>
#include <functional>

/// What saving and deleting a document have in common.

enum class TWriteOutcome {
    Written,
    Failed,  ///< another try may succeed
    Refused, ///< by a `CMessException`
};

/// Runs a function that holds a transaction and, once that has been rolled back, shows whatever it raised.
TWriteOutcome RunWriting(const std::function<void()>& write);

/// Yes or No with a warning sign; No is the default.
bool ConfirmWriting(const QString& question);

/// The e-document with its parameters.
void EraseEDocument(int ed_id);
/// Returns the entry's id.
int LogDocumentAction(int action, int dc_id, const QString& text);
