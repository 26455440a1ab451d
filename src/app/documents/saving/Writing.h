#pragma once

#include "app/reference/common/SaveFailures.h"

/// What saving and deleting a document have in common.

/// Runs a function that holds a transaction and, once that has been rolled back, shows whatever it raised.
TSaveAnswer RunWriting(const std::function<void()>& write);

/// Yes or No with a warning sign; No is the default.
bool ConfirmWriting(const QString& question);

/// The e-document with its parameters.
void EraseEDocument(int ed_id);
/// Returns the entry's id.
int LogDocumentAction(int action, int dc_id, const QString& text);
