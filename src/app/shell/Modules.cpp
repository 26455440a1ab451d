// The one place that names every area of the program. Each area has its module in `modules/`.

#include "app/shell/ShellModule.h"

#include "app/printing/ScriptSetup.h"
#include "app/queries/MorvekParamEditors.h"
#include "app/shell/modules/AdministrationModule.h"
#include "app/shell/modules/ConnectionsModule.h"
#include "app/shell/modules/DocumentsModule.h"
#include "app/shell/modules/HelpModule.h"
#include "app/shell/modules/MailModule.h"
#include "app/shell/modules/NewsModule.h"
#include "app/shell/modules/OptionsModule.h"
#include "app/shell/modules/OwnedFirmsModule.h"
#include "app/shell/modules/PrintModule.h"
#include "app/shell/modules/QueryModule.h"
#include "app/shell/modules/SaveResultsModule.h"
#include "app/shell/modules/ScriptModule.h"
#include "app/shell/modules/SessionModule.h"
#include "app/shell/modules/StatisticsModule.h"
#include "reports/PictureIntegration.h"

void RegisterProgramComponents()
{
    // Parameter editors, value processors and export kinds are registered here.
    RegisterMorvekParamEditors();
    RegisterScriptFunctions();
    RegisterSaveGridKinds();
    RegisterReportPictures();
}

void CheckProgramComponents()
{
    CheckScriptFunctionRegistrations();
}

TShellModules CreateShellModules(TMorvekMainForm& mainForm)
{
    TShellModules modules;
    modules.push_back(CreateSessionModule(mainForm));

    // Settings come first: the default options, then what depends on them.
    modules.push_back(CreateConnectionsModule(mainForm));
    modules.push_back(CreateOptionsModule(mainForm));
    modules.push_back(CreateScriptModule(mainForm));

    // The tabs and their commands.
    modules.push_back(CreateQueryModule(mainForm));
    modules.push_back(std::make_unique<CSaveResultsModule>(mainForm));
    modules.push_back(std::make_unique<CDocumentsModule>(mainForm));
    modules.push_back(std::make_unique<CStatisticsModule>(mainForm));
    modules.push_back(CreatePrintModule(mainForm));

    modules.push_back(CreateOwnedFirmsModule(mainForm));
    modules.push_back(CreateAdministrationModule(mainForm));
    modules.push_back(CreateMailModule(mainForm));
    modules.push_back(CreateNewsModule(mainForm));
    modules.push_back(CreateHelpModule(mainForm));
    return modules;
}
