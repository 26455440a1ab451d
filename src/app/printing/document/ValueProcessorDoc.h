#pragma once

#include "app/data/Records.h"
#include "app/printing/values/ValueProcessor.h"

#include <functional>
#include <map>

/// The values of one document for templates and scripts: the `dc_` functions, `set_dc_value` and `BARCODE_PREF`. It
/// answers from copies of what it was given, and from what it loaded for them then.
class CValueProcessorDoc : public CValueProcessor {
public:
    /// An empty document; does not touch the database.
    CValueProcessorDoc() = default;
    /// With the e-documents that the database holds.
    CValueProcessorDoc(const CDBDocument& document, const std::vector<CDBCustomer>& customers,
                       const QString& extParamsText, CValueProcessor* parent = nullptr);
    /// With the given e-documents, and the parameter text of each at the same index.
    CValueProcessorDoc(const CDBDocument& document, const std::vector<CDBCustomer>& customers,
                       const QString& extParamsText, const std::vector<CDBEDocument>& eDocuments,
                       const std::vector<QString>& eDocExtParams, CValueProcessor* parent = nullptr);

    /// Takes a new state of the document, reading only the records whose ids have changed. A project without a signer
    /// gets none here, where the constructors give it the operator's latest.
    void SetDocument(const CDBDocument& document, const std::vector<CDBCustomer>& customers,
                     const QString& extParamsText, const std::vector<CDBEDocument>& eDocuments,
                     const std::vector<QString>& eDocExtParams);

    void GetValue(const QString& name, Variant& value) override;
    Variant CallMethod(const QString& methodName, TfsMethodHelper& caller) override;

    /// Receives the calls of `set_dc_value`, which does nothing without it.
    std::function<void(const QString& name, const Variant& value)> OnSetValue;

protected:
    void RegisterFunctions(TfsScript* script) override;
    void UnregisterFunctions(TfsScript* script) override;

private:
    friend class CDocumentCall;

    void LoadExecutorChain(int of_id);
    void LoadSigner();
    void LoadParamNames(int wk_id);
    void SetEDocuments(const std::vector<CDBEDocument>& eDocuments, const std::vector<QString>& eDocExtParams);
    /// 0 is the executor, 1 the head organisation, 2 its branch...; an empty record for a level that is not there.
    const CDBOwnedFirm& GetExecutorLevel(int neededLevel) const;

    CDBDocument Document;
    std::vector<CDBCustomer> Customers;
    QString ExtParamsText;
    CDBOwnedFirm Executor;
    /// From the head organisation down to the executor.
    std::vector<CDBOwnedFirm> ExecutorChain;
    CDBUser Operator;
    CDBOrder Signer;
    std::vector<CDBEDocument> EDocuments;
    std::vector<QString> EDocExtParams;
    /// Negative until it is read.
    int BarcodePrefix = -1;
    /// The parameter names: of the work kind, and of each kind of e-document under it.
    QStringList ParamNames;
    std::map<int, QStringList> EDocKindParamNames;
};

/// Reads "31.12.2018" or "31.12.2018 10:20:30"; gives the default for any other text.
TDateTime StrToDateTimeFixedFormat(const QString& text, TDateTime defaultValue);
