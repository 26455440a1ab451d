#pragma once

#include "app/printing/values/ValueProcessor.h"

#include <span>

/// A processor without values of its own, whose fixed list of functions reaches outside the document.
class CExternalFunctionsProcessor : public CValueProcessor {
public:
    struct CFunction {
        const char* Name;
        /// What follows the name in the declaration.
        const char* Signature;
        const char* Description;
        Variant (*Answer)(const TfsMethodHelper& caller);
    };

    Variant CallMethod(const QString& methodName, TfsMethodHelper& caller) override;

protected:
    CExternalFunctionsProcessor(std::span<const CFunction> functions, CValueProcessor* parent)
        : CValueProcessor(parent), FFunctions(functions)
    {
    }

    void RegisterFunctions(TfsScript* script) override;
    void UnregisterFunctions(TfsScript* script) override;

private:
    std::span<const CFunction> FFunctions;
};
