#pragma once

#include "app/documents/saving/DocumentWriter.h"
#include "app/reference/common/SaveFailures.h"

class CSaverCard;

/// What happens on OK: checks, confirmations, the transaction and its messages. A card keeps one for its life, since
/// it remembers a commit whose answer was lost.
class CDocumentSaver {
public:
    CDocumentSaver(CDocumentDraft& draft, CSaverCard& card) : FDraft(draft), FCard(card) {}

    /// `b_register_dogovor` registers the project being saved. A failed field check focuses its field and raises, as
    /// do a script's error and a connection that is found dead before the transaction.
    TSaveAnswer DataSaver(bool b_register_dogovor);

private:
    bool FinishUnansweredSave();
    TSaveAnswer Write(const CSavePlan& plan);
    void TakeResults(const CWrittenDocument& written);

    CDocumentDraft& FDraft;
    CSaverCard& FCard;
    CDocumentWriter FWriter;
};
