#pragma once

#include "platform/ui/Guard.h"

class EUnifiedDBException;

/// The application's error display while it lives. A lost connection is answered by offering to reconnect for as
/// long as the operator agrees; another database failure goes to the database-error dialog, the rest to the
/// message box.
class CAppHandlerDBError {
public:
    /// What the handler needs of the program's session.
    struct CSession {
        /// An operator has logged in and not out, whatever became of the link.
        std::function<bool()> IsActive;
        /// Raises when the server is still out of reach.
        std::function<void()> Reconnect;
        std::function<void()> Connect;
        std::function<void()> Disconnect;
    };

    explicit CAppHandlerDBError(CSession session);
    ~CAppHandlerDBError();
    CAppHandlerDBError(const CAppHandlerDBError&) = delete;
    CAppHandlerDBError& operator=(const CAppHandlerDBError&) = delete;

    /// For a caller that must know when the link is back: tells of the lost connection with its own message and offers
    /// to reconnect, for as long as the operator agrees. True once the link is back. Without a handler, or with nobody
    /// logged in, it only shows the message.
    static bool OfferToReconnect(const QString& message, const EUnifiedDBException& error);

private:
    void Handle(const std::exception& error);
    void HandleLostConnection(const EUnifiedDBException& error);
    bool AskToReconnect(const QString& message, EUnifiedDBException error);

    CSession FSession;
    TExceptionHandler FPreviousHandler;
    bool FAsking = false;
};

/// Shows the exception's message in the program's message box.
void ShowException(const std::exception& error);
