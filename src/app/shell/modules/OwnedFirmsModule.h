#pragma once

#include "app/shell/ShellModule.h"

/// The program's chooser of organisations, and the command that edits the operator's own.
std::unique_ptr<CShellModule> CreateOwnedFirmsModule(TMorvekMainForm& mainForm);
