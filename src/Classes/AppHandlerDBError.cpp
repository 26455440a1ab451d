#include "Classes/AppHandlerDBError.h"

#include "Common/MsgBoxExt.h"
#include "CommonForms/DBMessageFrm.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/runtime/ScopeExit.h"

CAppHandlerDBError::CAppHandlerDBError(CSession session)
    : FSession(std::move(session)),
      FPreviousHandler(SetExceptionHandler([this](const std::exception& error) { Handle(error); }))
{
}

CAppHandlerDBError::~CAppHandlerDBError()
{
    SetExceptionHandler(std::move(FPreviousHandler));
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
    if (FSession.IsActive())
        OfferToReconnect(error);
    else if (TDBMessageForm::ShowDBError({}, {}, error, deoConnect) == deaConnect)
        FSession.Connect();
}

void CAppHandlerDBError::OfferToReconnect(EUnifiedDBException error)
{
    for (;;) {
        const TDBErrorAction action = TDBMessageForm::ShowDBError({}, {}, error, deoReconnect);
        // The inactivity timer may have ended the session while the question stood.
        if (action == deaClose || !FSession.IsActive())
            return;
        if (action == deaDisconnect)
            return FSession.Disconnect();
        try {
            return FSession.Reconnect();
        } catch (const EUnifiedDBException& again) {
            error = again;
        }
    }
}

void ShowException(const std::exception& error)
{
    MsgBoxExt(MessageOf(error), MB_OK | MB_ICONERROR);
}
