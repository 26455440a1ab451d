#include "app/documents/saving/Writing.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "CommonForms/DBMessageFrm.h"
#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/MessException.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/ui/BusyCursor.h"

TWriteOutcome RunWriting(const std::function<void()>& write)
{
    try {
        const CBusyCursor busy;
        write();
        return TWriteOutcome::Written;
    } catch (const EUnifiedDBException& error) {
        TDBMessageForm::ShowDBError("Помилка сервера. Запис припинено.", Localize("Error"), error);
    } catch (const CMessException& error) {
        MsgBoxExt(error.Message, MB_ICONERROR);
        return TWriteOutcome::Refused;
    } catch (const EImageTooLarge& error) {
        MsgBoxExt(error.Message, MB_ICONERROR);
    } catch (const Exception& error) {
        MsgBoxExt("Невідома помилка обробки бази. Запис припинено.\n" + error.Message, MB_ICONERROR);
    }
    return TWriteOutcome::Failed;
}

bool ConfirmWriting(const QString& question)
{
    return MsgBoxExt(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void EraseEDocument(int ed_id)
{
    DBSaveExtParams(ed_id, true, {});
    DBDeleteEDocument(ed_id);
}

int LogDocumentAction(int action, int dc_id, const QString& text)
{
    const int al_id = DBWriteActionLog(action, dc_id);
    DBSetActionLogText(al_id, text);
    return al_id;
}
