/*
 * Turns the draft into what others need from it: the records to save, the contents to compare on
 * closing, and the settings and scripts of its work kind. The Collect methods work on copies, so
 * collecting never alters what the card shows. RunScriptCheck builds on them, which lets a script
 * judge the same values that a save would write.
 */
#include "app/documents/model/DocumentDraft.h"

#include "Common/options/OptionsStores.h"
#include "app/data/Caches.h"
#include "app/data/Login.h"
#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/values/ScriptExpression.h"
#include "app/printing/values/ValueProcessorsLib.h"
#include "platform/runtime/Numbers.h"

namespace {

/// The card keeps what was typed for the other kind of person, in case the kind is switched back.
void DropFieldsOfOtherKind(CDBCustomer& party)
{
    if (party.cust_kind == DB_PERSON_KIND_NATURAL) {
        party.cust_code_tax = QString();
    } else if (party.cust_kind == DB_PERSON_KIND_LEGAL) {
        party.cust_passport = party.cust_passport_authority = QString();
        party.cust_passport_date = DB_NULL_DATE;
    }
}

/// Only with a date can the days give the end date, or the end date the days.
void DateUndatedContract(CDBDocument& contract)
{
    // A contract that has its date passes unchanged. Otherwise the term takes precedence: with a
    // term of 30, the end date becomes today plus 30 even if another was entered. Only without a
    // term is it counted from the end date, and with neither both stay null.
    if (!IS_DB_NULL(contract.dc_date))
        return;
    contract.dc_date = Date();
    if (!IS_DB_NULL(contract.dc_term))
        contract.dc_date_finish = contract.dc_date + contract.dc_term;
    else if (!IS_DB_NULL(contract.dc_date_finish))
        contract.dc_term = int(contract.dc_date_finish.Val - contract.dc_date.Val);
}

} // namespace

bool CDocumentDraft::IsProject() const
{
    return dbDocument.dc_kind == DB_DC_KIND_DOGOVOR && dbDocument.dc_state == DB_DC_STATE_PROJECT;
}

bool CDocumentDraft::IsCreationMode() const
{
    return EditMode == DEM_New || EditMode == DEM_New_Project || EditMode == DEM_New_From_Project;
}

CDBDocument CDocumentDraft::CollectDocument(std::vector<CDBCustomer>& parties, bool registering) const
{
    parties = dbCustomers;
    std::ranges::for_each(parties, DropFieldsOfOtherKind);

    CDBDocument document = dbDocument;
    if (document.dc_kind != DB_DC_KIND_DOGOVOR)
        return document;
    // Registering is tested first because a project being registered still has the project state
    // in `dbDocument`, and IsProject reads that, not the copy. In the second branch, the project
    // would keep its state and stay undated.
    if (registering) {
        document.dc_state = DB_DC_STATE_ACTIVE;
        document.dc_of_id = CurrentUser.u_of_id;
        document.dc_u_id = CurrentUser.u_id;
        DateUndatedContract(document);
    } else if (IsProject()) {
        // A project gets no date here, not even a new one, since this branch comes before the
        // creation mode test.
        document.dc_u_id = CurrentUser.u_id;
    } else if (IsCreationMode()) {
        DateUndatedContract(document);
    }
    return document;
}

void CDocumentDraft::CollectEDocuments(std::vector<CDBEDocument>& documents, std::vector<QString>& params) const
{
    documents.clear();
    params.clear();
    // Both lists are filled in the same pass, so the parameters at an index belong to the
    // e-document at that index even after removed rows are skipped.
    for (size_t row = 0; row < dbEDocuments.size(); ++row) {
        if (DeletedEDocIds.contains(dbEDocuments[row].ed_id))
            continue;
        documents.push_back(dbEDocuments[row]);
        params.push_back(EDocExtParams[row]);
    }
}

CDraftContents CDocumentDraft::GetContents() const
{
    CDraftContents contents{dbDocument, dbCustomers, ExtParamsText, {}};
    for (size_t row = 0; row < dbEDocuments.size(); ++row) {
        // The agreements' rows must stay out, or merely showing them would make the draft look
        // edited.
        if (EDocOwn[row] && !DeletedEDocIds.contains(dbEDocuments[row].ed_id))
            contents.EDocuments.emplace_back(dbEDocuments[row], EDocExtParams[row], EDocFiles[row]);
    }
    return contents;
}

CDBWorkKind CDocumentDraft::GetWorkKind() const
{
    return FindWorkKind(WorkKinds, dbDocument.dc_wk_id);
}

QString CDocumentDraft::GetWorkKindParam(const QString& key) const
{
    TOptionsMemory settings;
    // The heading puts the leading keys of `wk_ini` into the section that ReadString asks for
    // below.
    settings.LoadFromText("[PARAMS]\r\n" + GetWorkKind().wk_ini);
    return settings.ReadString("PARAMS", key, QString());
}

bool CDocumentDraft::WorkKindHasNoProjects() const
{
    // A missing or non-numeric setting counts as 0, so projects stay allowed by default.
    return StrToIntDef(GetWorkKindParam("no_project"), 0) != 0;
}

QString CDocumentDraft::GetDocumentScript() const
{
    // The line break keeps the last line of the global script from running into the first line of
    // the work kind's.
    return GlobalDocScript + "\r\n" + GetWorkKind().wk_script;
}

Variant CDocumentDraft::RunScriptCheck(const QString& expression, bool registering) const
{
    std::vector<CDBCustomer> parties;
    const CDBDocument document = CollectDocument(parties, registering);
    std::vector<CDBEDocument> eDocuments;
    std::vector<QString> eDocParams;
    CollectEDocuments(eDocuments, eDocParams);

    CValueProcessorDoc values(document, parties, ExtParamsText, eDocuments, eDocParams);
    // The mode is passed separately because the collected record does not carry it.
    values.SetVariable("is_creating_doc", IsCreationMode());
    values.SetParent(GetValueProcessorsLib()->GetFirst());
    return EvaluateScriptExpression(expression, &values, GetDocumentScript());
}
