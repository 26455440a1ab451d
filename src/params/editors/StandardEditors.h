#pragma once

/// Registers the editors that need no database; calls after the first do nothing.
void RegisterStandardParamEditors();
