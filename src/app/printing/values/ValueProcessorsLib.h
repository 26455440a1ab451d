#pragma once

#include "app/printing/values/ValueProcessor.h"

/// The processors that stand behind every document's own, each the parent of the one before it. The first is a plain
/// processor, the head of the chain:
///
///     CValueProcessorDoc values(document, parties, parameters, GetValueProcessorsLib()->GetFirst());
class CValueProcessorsLib {
public:
    CValueProcessorsLib();

    /// Ignores null.
    void Add(std::unique_ptr<CValueProcessor> processor);
    CValueProcessor* GetFirst() const { return FProcessors.front().get(); }

private:
    std::vector<std::unique_ptr<CValueProcessor>> FProcessors;
};

CValueProcessorsLib* GetValueProcessorsLib();

/// Shows a message when the processor does not take out of a script exactly what it puts in.
void CheckProcessorRegistration(CValueProcessor& processor, const QString& className);
