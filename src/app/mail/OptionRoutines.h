#pragma once

#include "Frames/settings/SendMailOptions.h"

/// The Internet, update and mail settings exist twice: on the computer, and in the database for each operator. The
/// computer's copy is used while it holds settings of that kind, or while nobody is logged in.

/// For the Internet, proxy and update settings, which share one choice.
TCustomOptions* GetWebOptionsStore();

/// On the computer the mail settings are kept for each shared database account, under `subSection`. The operator's
/// store has no subsection.
CSendMailPlace GetSendMailOptionsStore(const QString& subSection);

/// Copies every section of the system variable default_options that the store lacks.
void ApplyDefaultOptionsFromDB(TCustomOptions* store);
