#pragma once

#include <QString>
#include <functional>
#include <memory>

class TfsScript;

/// A set of functions, constants and classes for every script. `TfsScript::AddRTTI` makes one instance of each
/// registered module for its engine; the constructor adds the items, and the instance lives as long as the engine.
class TfsRTTIModule {
public:
    explicit TfsRTTIModule(TfsScript& script) : Script(script) {}
    virtual ~TfsRTTIModule() = default;

protected:
    TfsScript& Script;
};

using TfsModuleFactory = std::function<std::unique_ptr<TfsRTTIModule>(TfsScript&)>;

/// Modules are made in the order of registration, after the standard functions. A name registered twice counts once.
void RegisterRTTIModule(const QString& name, TfsModuleFactory factory);
void UnregisterRTTIModule(const QString& name);
std::vector<TfsModuleFactory> RegisteredRTTIModules();

template <class Module>
void RegisterRTTIModule(const QString& name)
{
    RegisterRTTIModule(name, [](TfsScript& script) { return std::make_unique<Module>(script); });
}
