#pragma once

#include "app/documents/saving/SavePlan.h"

#include <optional>

/// What a save's transaction wrote.
struct CWrittenDocument {
    CSavePlan Plan;
    CDBDocument Document;
    CDBActionLogEntry LogEntry;
};

/// The transaction of a save. It shows nothing, so no dialog can keep the document lock waiting.
class CDocumentWriter {
public:
    /// Writes everything or nothing. `CMessException` says that the draft can never be saved as it stands.
    CWrittenDocument Write(const CDocumentDraft& draft, const CSavePlan& plan);

    /// After a commit that failed, looks whether the server carried it out all the same, and gives what it wrote if
    /// so. While the server cannot be asked this raises, and the question stays open.
    std::optional<CWrittenDocument> FindUnansweredCommit();

private:
    std::optional<CWrittenDocument> FUnanswered;
};
