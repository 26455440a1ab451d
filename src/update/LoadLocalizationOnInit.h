#pragma once

#include <functional>

/// Reads the list of languages from the data pack. When that fails, or the pack is not whole, the installation is
/// damaged: the user is offered a repair from the update places, and whatever comes of it the result is false and the
/// program has to end.
bool LoadLocalizationOnInit(const std::function<void()>& beforeRepair);
