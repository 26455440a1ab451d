#pragma once

#include "app/shell/ShellModule.h"

/// Logging in and out, and leaving the program.
std::unique_ptr<CShellModule> CreateSessionModule(TMorvekMainForm& mainForm);
