#pragma once

#include "app/shell/ShellModule.h"

/// Mailing a contract, also right after it is saved, and the monthly test mail.
std::unique_ptr<CShellModule> CreateMailModule(TMorvekMainForm& mainForm);
