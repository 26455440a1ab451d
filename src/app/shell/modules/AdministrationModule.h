#pragma once

#include "app/shell/ShellModule.h"

/// The administrator's tabs, the action log and the operators, and the commands that lead into the log.
std::unique_ptr<CShellModule> CreateAdministrationModule(TMorvekMainForm& mainForm);
