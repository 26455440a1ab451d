#pragma once

#include "app/printing/values/ExternalFunctions.h"

/// Lets scripts run their own SQL on the program's connection, inside whatever transaction it has open.
class CValueProcessorDBFunc : public CExternalFunctionsProcessor {
public:
    explicit CValueProcessorDBFunc(CValueProcessor* parent = nullptr);
};
