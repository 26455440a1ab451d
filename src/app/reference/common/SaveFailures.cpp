/*
 * Runs a card's database write and turns failures into a message and a TSaveAnswer.
 * WriteInTransaction wraps the write in a transaction and passes it to ShowingSaveFailures, which
 * does the reporting. A connection lost during the commit is handled apart, because the data may
 * or may not be stored by then.
 */
#include "app/reference/common/SaveFailures.h"

#include "Classes/AppHandlerDBError.h"
#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "CommonForms/DBMessageFrm.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "app/data/RepeatingWhileRefused.h"
#include "app/data/Sql.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/ui/BusyCursor.h"

#include <optional>

bool CheckStillConnected()
{
    if (!DBIsLoggedIn() && !CurrentUser.IsLoaded()) {
        MsgBoxExt(Localize("Було відключення від бази.\nПродовження роботи неможливо"), MB_ICONERROR);
        return false;
    }
    DBGetServerTime();
    return true;
}

TSaveAnswer WriteInTransaction(const QString& lockConflictMessage, const std::function<void()>& write, bool* answerLost)
{
    std::optional<EUnifiedDBException> lostAnswer;
    const TSaveAnswer answer = ShowingSaveFailures(lockConflictMessage, [&] {
        RepeatingWhileRefused([&] {
            // The transaction is opened inside the repeated function, so each run has one of its
            // own.
            CTransactionScope transaction(*DBDM);
            write();
            // Just the commit is guarded here: an error in write comes before it and leaves no
            // doubt about what was stored.
            try {
                transaction.Commit();
            } catch (const EUnifiedDBException& error) {
                // A link that the server had closed before the commit was sent stored nothing.
                if (!error.IsConnectionLost() || error.IsIdleTransactionEnded())
                    throw;
                lostAnswer = error;
            }
        });
    });
    // With the commit error held back, ShowingSaveFailures reports saSaved, so lostAnswer has to
    // be tested before that answer is passed on.
    if (!lostAnswer)
        return answer;
    // Set to true but not cleared here, so the caller must start it at false.
    if (answerLost)
        *answerLost = true;
    // "Запис припинено" would be untrue if the server carried the commit out.
    CAppHandlerDBError::OfferToReconnect(
        Localize("Зв'язок із сервером обірвався, коли дані вже записувалися, тож невідомо, чи їх збережено.\n"
                 "Збережіть їх ще раз, коли з'єднання буде відновлено: повторний запис не створить копії."),
        *lostAnswer);
    return saStay;
}

TSaveAnswer ShowingSaveFailures(const QString& lockConflictMessage, const std::function<void()>& write)
{
    try {
        // Lives inside the try block, so its destructor has run before a handler opens a message.
        const CBusyCursor busy;
        write();
        return saSaved;
    } catch (const EUnifiedDBException& error) {
        const QString message = IsDBLockConflict(error) ? lockConflictMessage : "Помилка сервера. Запис припинено.";
        // The card keeps what it holds, to be saved again once the link is back.
        if (error.IsConnectionLost())
            CAppHandlerDBError::OfferToReconnect(Localize(message), error);
        else
            TDBMessageForm::ShowDBError(Localize(message), Localize("Error"), error);
    } catch (const CMessException& error) {
        MsgBoxExt(error.Message, MB_ICONERROR);
        // Unlike the other failures this one returns saNothing, on which TRecordCardForm closes
        // the card.
        return saNothing;
    } catch (const EImageTooLarge& error) {
        MsgBoxExt(error.Message, MB_ICONERROR);
    } catch (const std::exception& error) {
        MsgBoxExt(Localize("Невідома помилка обробки бази. Запис припинено.\n") + MessageOf(error), MB_ICONERROR);
    }
    return saStay;
}
