#pragma once

#include "app/shell/ShellModule.h"

/// The commands that every list tab shares: running its query and choosing its columns.
std::unique_ptr<CShellModule> CreateQueryModule(TMorvekMainForm& mainForm);
