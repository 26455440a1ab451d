/*
 * Holds the records of one document and answers the script engine from them. The constructors load
 * what belongs to the document, and SetDocument later swaps in another state of it, loading again
 * only what hangs on a changed id. A script call first tries the preset variables, then the table
 * of document functions, and finally the base class. RegisterFunctions and UnregisterFunctions
 * walk that same table, so a function added there needs no change here.
 */
#include "app/printing/document/ValueProcessorDoc.h"

#include "app/data/Caches.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DBOrganisations.h"
#include "app/data/DBSysDefines.h"
#include "app/data/Login.h"
#include "app/printing/document/DocumentFunctions.h"
#include "params/SqlParamNames.h"
#include "platform/runtime/Text.h"

namespace {

int LoadBarcodePrefix()
{
    return DBGetSysDefineInt("local_barcode_headnumber", false);
}

QStringList ParamNamesIn(const QString& description)
{
    TStringList names;
    GetDataSetParamNames(names, description);
    return names.Lines();
}

} // namespace

CValueProcessorDoc::CValueProcessorDoc(const CDBDocument& document, const std::vector<CDBCustomer>& customers,
                                       const QString& extParamsText, CValueProcessor* parent)
    : CValueProcessorDoc(document, customers, extParamsText, DBLoadEDocuments(document.dc_id), {}, parent)
{
    for (size_t index = 0; index < EDocuments.size(); ++index)
        EDocExtParams[index] = DBLoadExtParams(EDocuments[index].ed_id, true);
}

CValueProcessorDoc::CValueProcessorDoc(const CDBDocument& document, const std::vector<CDBCustomer>& customers,
                                       const QString& extParamsText, const std::vector<CDBEDocument>& eDocuments,
                                       const std::vector<QString>& eDocExtParams, CValueProcessor* parent)
    : CValueProcessor(parent), Document(document), Customers(customers), ExtParamsText(extParamsText)
{
    // Document is already set by the initialiser list, and LoadSigner depends on it for the order,
    // the state and the organisation.
    LoadExecutorChain(Document.dc_of_id);
    Operator = DBLoadUser(Document.dc_u_id);
    LoadSigner();
    SetEDocuments(eDocuments, eDocExtParams);
    BarcodePrefix = LoadBarcodePrefix();
    LoadParamNames(Document.dc_wk_id);
}

void CValueProcessorDoc::SetDocument(const CDBDocument& document, const std::vector<CDBCustomer>& customers,
                                     const QString& extParamsText, const std::vector<CDBEDocument>& eDocuments,
                                     const std::vector<QString>& eDocExtParams)
{
    // The document is taken last, so that whatever fails to load is tried again by the next call.
    if (Executor.of_id != document.dc_of_id)
        LoadExecutorChain(document.dc_of_id);
    if (Operator.u_id != document.dc_u_id)
        Operator = DBLoadUser(document.dc_u_id);
    if (Signer.ord_id != document.dc_ord_id)
        Signer = DBLoadOrder(document.dc_ord_id);
    // The work kind is compared with the one in the old Document, so this has to come before
    // Document is overwritten.
    if (Document.dc_wk_id != document.dc_wk_id)
        LoadParamNames(document.dc_wk_id);
    Document = document;
    Customers = customers;
    ExtParamsText = extParamsText;
    SetEDocuments(eDocuments, eDocExtParams);
}

void CValueProcessorDoc::LoadExecutorChain(int of_id)
{
    // Loads into locals and assigns at the end, so an exception on the way leaves the previous
    // executor and chain together.
    const CDBOwnedFirm executor = DBLoadOwnedFirm(of_id);
    std::vector<CDBOwnedFirm> chain;
    if (!IS_DB_NULL(executor.of_id)) {
        chain.push_back(executor);
        // An id that comes round again means a loop among the parents.
        for (int parent = executor.of_of_id_parent;
             !IS_DB_NULL(parent) && std::ranges::count(chain, parent, &CDBOwnedFirm::of_id) == 0;
             parent = chain.front().of_of_id_parent)
            chain.insert(chain.begin(), DBLoadOwnedFirm(parent));
    }
    Executor = executor;
    ExecutorChain = std::move(chain);
}

void CValueProcessorDoc::LoadSigner()
{
    if (!IS_DB_NULL(Document.dc_ord_id)) {
        Signer = DBLoadOrder(Document.dc_ord_id);
    } else if (Document.dc_state == DB_DC_STATE_PROJECT) {
        const auto orders = DBLoadUserOrders(CurrentUser.u_id, Document.dc_of_id_curr, Date(), true);
        if (!orders.empty())
            Signer = orders.back();
    }
}

void CValueProcessorDoc::LoadParamNames(int wk_id)
{
    const CDBWorkKind workKind = FindWorkKind(WorkKinds, wk_id);
    std::map<int, QStringList> byKind;
    // The names depend on the e-document kind and the work kind together, so the whole map is
    // rebuilt for a new work kind. It is keyed by the id that EDocumentParameters looks up as
    // ed_kind.
    for (const CDBEDocumentKind& kind : EDocumentKinds)
        byKind[kind.ek_id] = ParamNamesIn(GetEDocKindTextParams(kind.ek_id, workKind.wk_id));
    ParamNames = ParamNamesIn(workKind.wk_text_params);
    EDocKindParamNames = std::move(byKind);
}

void CValueProcessorDoc::SetEDocuments(const std::vector<CDBEDocument>& eDocuments,
                                       const std::vector<QString>& eDocExtParams)
{
    EDocuments = eDocuments;
    EDocExtParams = eDocExtParams;
    // Keeps both lists parallel, as EDocumentParameters uses one index for both. Three e-documents
    // with one text get two empty texts, and surplus texts are dropped.
    EDocExtParams.resize(EDocuments.size());
}

const CDBOwnedFirm& CValueProcessorDoc::GetExecutorLevel(int neededLevel) const
{
    // Static because a reference is returned, which must outlive the call.
    static const CDBOwnedFirm none;
    if (neededLevel == 0)
        return Executor;
    // Levels count from 1 and the chain from 0, so level 1 is element 0. Negative levels and those
    // beyond the chain give the empty record.
    return neededLevel >= 1 && neededLevel <= std::ssize(ExecutorChain) ? ExecutorChain[neededLevel - 1] : none;
}

void CValueProcessorDoc::GetValue(const QString& name, Variant& value)
{
    if (!SameText(name, u"BARCODE_PREF"))
        return CValueProcessor::GetValue(name, value);
    // A negative prefix counts as not yet set, so it is read again at each request until a usable
    // one is found.
    if (BarcodePrefix < 0)
        BarcodePrefix = LoadBarcodePrefix();
    value = BarcodePrefix;
}

Variant CValueProcessorDoc::CallMethod(const QString& methodName, TfsMethodHelper& caller)
{
    // A preset value wins over a document function of the same name; an empty one means there is
    // no preset.
    if (Variant preset = MatchCallVariable(methodName, caller); !preset.IsEmpty())
        return preset;
    if (const CDocumentFunction* function = FindDocumentFunction(methodName))
        return function->Answer(CDocumentCall(*this, caller));
    return CValueProcessor::CallMethod(methodName, caller);
}

void CValueProcessorDoc::RegisterFunctions(TfsScript* script)
{
    static const QString category = "Документ";
    AddDeclaredName("BARCODE_PREF", 0);
    for (const CDocumentFunction& function : DocumentFunctions())
        AddScriptMethod(script, function.Name, function.Declaration, category, function.Description);
}

void CValueProcessorDoc::UnregisterFunctions(TfsScript* script)
{
    for (const CDocumentFunction& function : DocumentFunctions())
        RemoveScriptMethod(script, function.Name);
}

// Text that cannot be read as a date gives the default, which is how AsDateTime turns a blank
// parameter into DB_NULL_DATE.
TDateTime StrToDateTimeFixedFormat(const QString& text, TDateTime defaultValue)
{
    // The program's one date format is the stored one, whatever the machine's settings are.
    return TryStrToDateTime(text).value_or(defaultValue);
}
