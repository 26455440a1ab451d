#pragma once

#include "app/documents/saving/UnansweredSaves.h"

#include <optional>

/// The transaction of a save. It shows nothing, so no dialog can keep the document lock waiting.
class CDocumentWriter {
public:
    CDocumentWriter() = default;
    /// A commit whose outcome is still unknown is left to `UnansweredSaves::SettleLeftovers`.
    ~CDocumentWriter();
    CDocumentWriter(const CDocumentWriter&) = delete;
    CDocumentWriter& operator=(const CDocumentWriter&) = delete;

    /// Writes everything or nothing, trying again while the server refuses for another's locks or commit.
    /// `CMessException` says that the draft can never be saved as it stands.
    CWrittenDocument Write(const CDocumentDraft& draft, const CSavePlan& plan);

    /// The last commit failed, and whether the server carried it out all the same is still to be told.
    bool HasUnansweredCommit() const { return FTicket.has_value(); }
    /// Of that commit; the outcome may have been learnt elsewhere already.
    const CWrittenDocument& GetUnanswered() const { return UnansweredSaves::Get(*FTicket); }
    TCommitOutcome GetUnansweredOutcome() const;
    /// Names what that commit may have stored, unless the operator has been warned of it already.
    void WarnMayBeStored() const { UnansweredSaves::WarnMayBeStored(*FTicket); }
    /// Looks whether the server carried that commit out, and gives what it wrote if so; either way the question is
    /// then closed. While the server cannot be asked this raises, and the question stays open.
    std::optional<CWrittenDocument> FindUnansweredCommit();

private:
    CWrittenDocument WriteOnce(const CDocumentDraft& draft, const CSavePlan& plan);

    std::optional<int> FTicket;
};
