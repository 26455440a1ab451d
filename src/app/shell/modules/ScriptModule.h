#pragma once

#include "app/shell/ShellModule.h"

/// Makes scripts read their stored libraries anew after every connect and reconnect.
std::unique_ptr<CShellModule> CreateScriptModule(TMorvekMainForm& mainForm);
