#pragma once

#include "app/shell/ShellModule.h"

/// The documents that paths.ini lists, and the about box.
std::unique_ptr<CShellModule> CreateHelpModule(TMorvekMainForm& mainForm);
