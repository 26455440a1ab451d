#pragma once

#include <QString>
#include <functional>

/// How a card's attempt to save ended.
enum TSaveAnswer {
    saStay = 5,   ///< the card stays open
    saSaved = 6,  ///< the card closes with OK
    saNothing = 7 ///< nothing was saved, and the card closes with `mrNo`
};

/// False, once the operator has been told, when the session has ended under an open card. A link that has broken
/// unnoticed raises here, before any check is made.
bool CheckStillConnected();

/// Runs `write` in one transaction, and again in a new one while the server refuses it for a clash with another's
/// (RepeatingWhileRefused): each run must start from what the first started from. A failure is rolled back and shown;
/// `lockConflictMessage` is for the case that somebody else holds the rows to the end, and a lost link is offered to be
/// restored. Only a `CMessException` gives `saNothing`. When the answer to the commit is lost the operator learns that
/// the outcome is unknown and is offered to reconnect; the caller must then make a repeated save write over the rows
/// that this one may have stored. `answerLost`, if given, is set in that case and left alone otherwise.
TSaveAnswer WriteInTransaction(const QString& lockConflictMessage, const std::function<void()>& write,
                               bool* answerLost = nullptr);
/// The same for a `write` that opens and commits its own transaction, and runs it once.
TSaveAnswer ShowingSaveFailures(const QString& lockConflictMessage, const std::function<void()>& write);
