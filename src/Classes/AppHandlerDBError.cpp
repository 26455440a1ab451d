/*
 * Routes exceptions that reach the application's handler to a message box, the database-error
 * dialog or a reconnect dialogue with the operator. The installed object is also reachable through
 * a file-level pointer, which lets the static OfferToReconnect use its session. Both ways into the
 * reconnect loop share FAsking, so only one question stands at a time.
 */
#include "Classes/AppHandlerDBError.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "CommonForms/DBMessageFrm.h"
#include "CommonForms/PassingNotice.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/runtime/ScopeExit.h"

namespace {

CAppHandlerDBError* g_Handler = nullptr;

} // namespace

// The installed lambda holds this object's address, and the handler it replaces is kept for the
// destructor.
CAppHandlerDBError::CAppHandlerDBError(CSession session)
    : FSession(std::move(session)),
      FPreviousHandler(SetExceptionHandler([this](const std::exception& error) { Handle(error); }))
{
    g_Handler = this;
}

// Handlers that overlap must go in reverse order of creation, since each puts back the one it
// found.
CAppHandlerDBError::~CAppHandlerDBError()
{
    if (g_Handler == this)
        g_Handler = nullptr;
    SetExceptionHandler(std::move(FPreviousHandler));
}

bool CAppHandlerDBError::OfferToReconnect(const QString& message, const EUnifiedDBException& error)
{
    // If a question already stands, the caller gets its message and false, not a second loop.
    if (!g_Handler || g_Handler->FAsking || !g_Handler->FSession.IsActive()) {
        TDBMessageForm::ShowDBError(message, {}, error);
        return false;
    }
    const CScopedValue asking(g_Handler->FAsking, true);
    return g_Handler->AskToReconnect(message, error);
}

void CAppHandlerDBError::Handle(const std::exception& error)
{
    const auto* databaseError = dynamic_cast<const EUnifiedDBException*>(&error);
    if (!databaseError)
        ShowException(error);
    else if (databaseError->IsConnectionLost())
        RunGuarded([&] { HandleLostConnection(*databaseError); });
    else
        TDBMessageForm::ShowDBError({}, {}, *databaseError);
}

void CAppHandlerDBError::HandleLostConnection(const EUnifiedDBException& error)
{
    // Timers go on beneath the dialog and run into the same dead link; one question is enough.
    if (FAsking)
        return;
    const CScopedValue asking(FAsking, true);
    // With nobody logged in there is no session to restore, so the dialog offers a plain connect.
    if (FSession.IsActive())
        AskToReconnect({}, error);
    else if (TDBMessageForm::ShowDBError({}, {}, error, deoConnect) == deaConnect)
        FSession.Connect();
}

// The error is taken by value because each failed attempt replaces it, so the next round shows the
// latest failure.
bool CAppHandlerDBError::AskToReconnect(const QString& message, EUnifiedDBException error)
{
    for (;;) {
        const TDBErrorAction action = TDBMessageForm::ShowDBError(message, {}, error, deoReconnect);
        // The inactivity timer may have ended the session while the question stood.
        if (action == deaClose || !FSession.IsActive())
            return false;
        if (action == deaDisconnect) {
            FSession.Disconnect();
            return false;
        }
        try {
            FSession.Reconnect();
            // The dialog has gone, and nothing else would tell that the link is back.
            ShowPassingNotice(Localize("З'єднання з сервером бази даних відновлено."));
            return true;
        } catch (const EUnifiedDBException& again) {
            error = again;
        }
    }
}

void ShowException(const std::exception& error)
{
    MsgBoxExt(MessageOf(error), MB_OK | MB_ICONERROR);
}
