/*
 * Brings one run of the program up and takes it down again. Start sets up the options first, then
 * the language, imaging and icons, and last the data module and the main window that rely on them.
 * It returns early when the localization cannot be loaded, before any window is made.
 */
#include "app/shell/Program.h"

#include "Classes/AppHandlerDBError.h"
#include "Common/localization/LocalizationManager.h"
#include "Common/options/OptionsStores.h"
#include "CommonForms/ServerWaitNote.h"
#include "app/data/DataModule.h"
#include "app/shell/Appearance.h"
#include "app/shell/MorvekMainFrm.h"
#include "imaging/Registration.h"
#include "update/LoadLocalizationOnInit.h"
#include "update/UpdateSettings.h"

CProgram::CProgram() : FPreviousHandler(SetExceptionHandler(ShowException)) {}

CProgram::~CProgram()
{
    FLargeLogo.reset();
    // The modules go with the window and their hooks work on `g_MemOptions`, so the options are
    // freed after it.
    FMainForm.reset();
    FreeGlobalOptions();
    FreeUpdateLoader();
    WebPlaces.clear();
    SetExceptionHandler(std::move(FPreviousHandler));
    RemoveServerWaitNote();
}

bool CProgram::Start()
{
    // The static's initializer runs once per process, however many times a program object is
    // started.
    [[maybe_unused]] static const bool once = (ApplyProgramLook(), RegisterProgramComponents(), true);
    FreeGlobalOptions();
    g_IniOptions = new TOptionsIniFile("Morvek.ini");
    g_MemOptions = new TOptionsMemory;
    if (!LoadLocalizationOnInit(LoadUpdateAppSettings))
        return false;
    GetLocalizationManager()->SetLocalizationFromFile(UkrainianLcid, true);
    TranslateStandardDialogs();
    kuvRegisterImaging();
    FLargeLogo.emplace();
    QApplication::setWindowIcon(SmallLogo());

    // From the first statement on, a wait for the server keeps the windows painted and can be given up.
    InstallServerWaitNote();
    FDataModule = std::make_unique<TDBDM>();
    FMainForm = std::make_unique<TMorvekMainForm>();
    FMainForm->show();
    return true;
}
