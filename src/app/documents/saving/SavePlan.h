#pragma once

#include "app/documents/model/DocumentDraft.h"

struct CCardState;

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
    /// The work kind's follow-ups.
    QString AfterActions;
};

CSavePlan PlanSave(const CDocumentDraft& draft, const CCardState& card, bool registering);

bool IsNumberedCreation(const CDocumentDraft& draft, bool registering);
/// A stored document is being changed, rather than a new one made or a project rewritten as a contract.
bool AmendsStoredDocument(const CDocumentDraft& draft);

/// What a save does with an e-document.
enum class TEDocChange { None, Insert, Update, Delete };
TEDocChange ChangeOfEDocument(const CDocumentDraft& draft, const CDBEDocument& document);
bool AddsEDocument(const CDocumentDraft& draft);
