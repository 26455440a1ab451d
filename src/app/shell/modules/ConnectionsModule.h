#pragma once

#include "app/shell/ShellModule.h"

/// The default options, the Internet and mail settings, and the program's updates.
std::unique_ptr<CShellModule> CreateConnectionsModule(TMorvekMainForm& mainForm);
