#pragma once

#include "app/documents/model/DocumentDraft.h"
#include "app/documents/saving/SaverCard.h"

/// The checks of one press of OK. A project that is not being registered may be incomplete.
class CDocumentChecks {
public:
    CDocumentChecks(const CDocumentDraft& draft, CSaverCard& card, bool registering);

    /// A built-in check focuses the first faulty field and raises. False when the work kind's script refused; it
    /// shows its own messages.
    bool Run();

private:
    void CheckDateAndNumber();
    void CheckTerm();
    void CheckBankAccount();
    void CheckSigner();
    bool CheckParties();
    bool CheckPersonByScript(int side, int index);
    void CheckPerson(int side, int index);
    void CheckPriceAndWorkKind();
    bool CheckByScript();

    void FailIf(bool faulty, TDocumentField field, const QString& message);
    /// Null when the work kind has no such setting.
    Variant EvaluateSetting(const QString& key) const;
    bool AllowsZeroTerm() const;
    bool ScriptMentions(const QString& function) const;

    const CDocumentDraft& FDraft;
    const CDBDocument& FDocument;
    CSaverCard& FCard;
    const CCardState FState;
    const bool FRegistering;
    /// Registered or registering.
    const bool FComplete;
    /// The date that would be stored.
    const TDateTime FCheckDate;
};

/// What the operator must answer with Yes, in this order, before the draft is written.
QStringList SaveQuestions(const CDocumentDraft& draft, bool registering);
