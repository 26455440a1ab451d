#pragma once

#include "app/printing/values/ExternalFunctions.h"

/// Lets scripts call the libraries that are stored in the database. `MorvekVariant.h` is their side of the contract.
class CValueProcessorDllFunc : public CExternalFunctionsProcessor {
public:
    explicit CValueProcessorDllFunc(CValueProcessor* parent = nullptr);
};
