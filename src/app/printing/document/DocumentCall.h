#pragma once

#include "app/printing/document/ValueProcessorDoc.h"

/// What a document function answers from: the processor's records and the arguments of one call.
class CDocumentCall {
public:
    /// The declared names and the stored name=value lines of a document's or an e-document's parameters.
    struct CParameters {
        QStringList Names;
        QString Text;
    };

    CDocumentCall(const CValueProcessorDoc& values, const TfsMethodHelper& caller) : FValues(values), FCaller(caller) {}

    QString TextArgument(int index) const;
    /// -1 for what is no integer.
    int IntegerArgument(int index) const;

    const CDBDocument& Document() const { return FValues.Document; }
    const CDBUser& Operator() const { return FValues.Operator; }
    const CDBOrder& Signer() const { return FValues.Signer; }
    const CDBOwnedFirm& Executor(int level = 0) const { return FValues.GetExecutorLevel(level); }
    unsigned ExecutorLevel() const { return FValues.ExecutorChain.size(); }
    /// The party at that place among those of the side, or with a negative index all of them.
    std::vector<const CDBCustomer*> Parties(int side, int index = -1) const;
    CParameters Parameters() const { return {FValues.ParamNames, FValues.ExtParamsText}; }

    unsigned EDocumentCount() const { return FValues.EDocuments.size(); }
    /// Of the e-document whose index is the first argument; nothing when that is out of range.
    const CDBEDocument* EDocument() const;
    std::optional<CParameters> EDocumentParameters() const;

    /// Hands the first two arguments to the processor's `OnSetValue`.
    void SetValue() const;

private:
    const CValueProcessorDoc& FValues;
    const TfsMethodHelper& FCaller;
};
