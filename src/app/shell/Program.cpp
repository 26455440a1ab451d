#include "app/shell/Program.h"

#include "Classes/AppHandlerDBError.h"
#include "Common/ApplicationVersion.h"
#include "Common/MsgBoxExt.h"
#include "Common/localization/LocalizationManager.h"
#include "Common/options/OptionsStores.h"
#include "Common/pack/DataPack.h"
#include "app/data/DataModule.h"
#include "app/shell/Appearance.h"
#include "app/shell/MorvekMainFrm.h"
#include "platform/runtime/Exception.h"

namespace {

bool ReadLanguageList()
{
    try {
        GetLocalizationManager()->ReadLocalizationFilesListFromPack(DataPackFileName(),
                                                                    g_ApplicationVersion.GetVersionNumber());
        return true;
    } catch (const Exception& error) {
        MsgBoxExt("Program installation damaged\n" + error.Message, MB_OK | MB_ICONERROR);
        return false;
    }
}

} // namespace

CProgram::CProgram() : FPreviousHandler(SetExceptionHandler(ShowException)) {}

CProgram::~CProgram()
{
    FMainForm.reset();
    FreeGlobalOptions();
    SetExceptionHandler(std::move(FPreviousHandler));
}

bool CProgram::Start()
{
    [[maybe_unused]] static const bool once = (ApplyProgramLook(), RegisterProgramComponents(), true);
    FreeGlobalOptions();
    g_IniOptions = new TOptionsIniFile("Morvek.ini");
    g_MemOptions = new TOptionsMemory;
    if (!ReadLanguageList())
        return false;
    GetLocalizationManager()->SetLocalizationFromFile(UkrainianLcid, true);
    TranslateStandardDialogs();
    QApplication::setWindowIcon(SmallLogo());

    FDataModule = std::make_unique<TDBDM>();
    FMainForm = std::make_unique<TMorvekMainForm>();
    FMainForm->show();
    return true;
}
