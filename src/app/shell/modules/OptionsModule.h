#pragma once

#include "app/shell/ShellModule.h"

/// The program options dialog.
std::unique_ptr<CShellModule> CreateOptionsModule(TMorvekMainForm& mainForm);
