#include "app/reference/common/SaveFailures.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "CommonForms/DBMessageFrm.h"
#include "app/data/DBEDocuments.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "app/data/Sql.h"
#include "platform/ui/BusyCursor.h"

bool CheckStillConnected()
{
    if (!DBIsLoggedIn() && !CurrentUser.IsLoaded()) {
        MsgBoxExt(Localize("Було відключення від бази.\nПродовження роботи неможливо"), MB_ICONERROR);
        return false;
    }
    DBGetServerTime();
    return true;
}

TSaveAnswer WriteInTransaction(const QString& lockConflictMessage, const std::function<void()>& write)
{
    return ShowingSaveFailures(lockConflictMessage, [&] {
        CTransactionScope transaction(*DBDM);
        write();
        transaction.Commit();
    });
}

TSaveAnswer ShowingSaveFailures(const QString& lockConflictMessage, const std::function<void()>& write)
{
    try {
        const CBusyCursor busy;
        write();
        return saSaved;
    } catch (const EUnifiedDBException& error) {
        const QString message = IsDBLockConflict(error) ? lockConflictMessage : "Помилка сервера. Запис припинено.";
        TDBMessageForm::ShowDBError(Localize(message), Localize("Error"), error);
    } catch (const CMessException& error) {
        MsgBoxExt(error.Message, MB_ICONERROR);
        return saNothing;
    } catch (const EImageTooLarge& error) {
        MsgBoxExt(error.Message, MB_ICONERROR);
    } catch (const std::exception& error) {
        MsgBoxExt(Localize("Невідома помилка обробки бази. Запис припинено.\n") + MessageOf(error), MB_ICONERROR);
    }
    return saStay;
}
