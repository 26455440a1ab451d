#pragma once

#include <utility>

/// Runs an action when the scope is left, however that happens. The action must not throw.
template <class Action>
class CScopeExit {
public:
    explicit CScopeExit(Action action) : FAction(std::move(action)) {}
    CScopeExit(const CScopeExit&) = delete;
    CScopeExit& operator=(const CScopeExit&) = delete;
    ~CScopeExit()
    {
        if (FActive)
            FAction();
    }

    void Dismiss() { FActive = false; }

private:
    Action FAction;
    bool FActive = true;
};

/// Gives a variable a value until the scope is left.
template <class T>
class CScopedValue {
public:
    CScopedValue(T& variable, std::type_identity_t<T> value)
        : FVariable(variable), FPrevious(std::exchange(variable, std::move(value)))
    {
    }
    CScopedValue(const CScopedValue&) = delete;
    CScopedValue& operator=(const CScopedValue&) = delete;
    ~CScopedValue() { FVariable = std::move(FPrevious); }

private:
    T& FVariable;
    T FPrevious;
};
