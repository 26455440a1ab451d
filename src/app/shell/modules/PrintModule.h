#pragma once

#include "app/shell/ShellModule.h"

/// Printing and exporting contracts, also as follow-ups of saving one, and the chart of a stored query.
/// Comes after the contract list's and the statistics' modules.
std::unique_ptr<CShellModule> CreatePrintModule(TMorvekMainForm& mainForm);
