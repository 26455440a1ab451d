#pragma once

#include "app/documents/model/DocumentDraft.h"

/// What one press of OK is going to do.
struct CSavePlan {
    /// A project becomes a contract.
    bool Registering = false;
    /// A contract comes into being: its number is drawn or verified, and announced.
    bool NumberedCreation = false;
    /// The action-log entry: a `DB_AL_ACTION_` value, the words before and after the document's date and number, and
    /// a line for each change.
    int Action = DB_AL_ACTION_DOC_EDIT;
    QString LogCaption;
    QString LogSuffix;
    QString ChangeText;
    QString AfterActions;
};

struct CCardState;

CSavePlan PlanSave(const CDocumentDraft& draft, const CCardState& card, bool registering);
