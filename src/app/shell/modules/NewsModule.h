#pragma once

#include "app/shell/ShellModule.h"

/// The news tab, with the number of unread items on its badge.
std::unique_ptr<CShellModule> CreateNewsModule(TMorvekMainForm& mainForm);
