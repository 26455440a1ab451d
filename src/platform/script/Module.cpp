/*
 * Keeps one program-wide list of named module factories in order of registration, from which a
 * script engine builds its own modules.
 */
#include "platform/script/Module.h"

namespace {

using TModules = std::vector<std::pair<QString, TfsModuleFactory>>;

TModules& Modules()
{
    // Being local to the function, the list is built on first use, so static initializers may
    // register modules in whatever order they run.
    static TModules modules;
    return modules;
}

} // namespace

void RegisterRTTIModule(const QString& name, TfsModuleFactory factory)
{
    if (std::ranges::count(Modules(), name, &TModules::value_type::first) == 0)
        Modules().emplace_back(name, std::move(factory));
}

void UnregisterRTTIModule(const QString& name)
{
    std::erase_if(Modules(), [&](const auto& module) { return module.first == name; });
}

std::vector<TfsModuleFactory> RegisteredRTTIModules()
{
    std::vector<TfsModuleFactory> factories;
    for (const auto& [name, factory] : Modules())
        factories.push_back(factory);
    return factories;
}
