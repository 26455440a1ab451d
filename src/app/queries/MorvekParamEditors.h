#pragma once

/// Gives every parameter panel the editors of work kinds, executors and operators. Calls after the first do nothing.
void RegisterMorvekParamEditors();
