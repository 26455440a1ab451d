#include "update/LoadLocalizationOnInit.h"

#include "Common/ApplicationVersion.h"
#include "Common/MsgBoxExt.h"
#include "Common/PathsIni.h"
#include "Common/localization/Localization.h"
#include "Common/localization/LocalizationManager.h"
#include "Common/options/Options.h"
#include "Common/pack/DataPack.h"
#include "Common/pack/PackedDir.h"
#include "CommonForms/InputBoxFrm.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ControlEvents.h"
#include "update/UpdateSettings.h"

// These texts are English because it is the translations that are missing.

namespace {

/// Cancelling gives the installation's default address, which may be empty.
QString AskForPlace()
{
    QString address = g_PathsIni.ReadString("Web", "RepairAddress");
    InputBoxEx("Input download server URL",
               "For example:\nhttp://192.0.2.10/updates\nhttp://updates.example.org/programs", address);
    return Trim(address);
}

/// paths.ini may list places without an address, which the loader passes over.
bool HasAddress(const QStringList& places)
{
    return std::ranges::any_of(places, [](const QString& place) { return !place.isEmpty(); });
}

void Repair()
{
    if (!HasAddress(WebPlaces))
        WebPlaces = ReadLastSuccessPlaces(*g_IniOptions);
    if (!HasAddress(WebPlaces)) {
        const QString address = AskForPlace();
        if (address.isEmpty())
            return;
        WebPlaces += address;
    }
    ApplyProxyToUpdateLoader(*g_IniOptions);
    SetupUpdateLoader(*g_IniOptions);
    if (!GetUpdateLoader()->HasPlaces())
        throw Exception("Internal error - can't initialize UpdateLoader");
    GetUpdateLoader()->Start(false, true);
}

} // namespace

bool LoadLocalizationOnInit(const std::function<void()>& beforeRepair)
{
    try {
        const QString pack = DataPackFileName();
        GetLocalizationManager()->ReadLocalizationFilesListFromPack(pack, g_ApplicationVersion.GetVersionNumber());
        // The list stops at the first damaged record, so a cut-off pack still lists its languages.
        if (TPackedDir(pack).IsWhole())
            return true;
    } catch (const std::exception&) {
    }
    if (MsgBoxExt("Program installation damaged\nDo you want to try repair it from internet?",
                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
        Notify(beforeRepair);
        Repair();
    }
    return false;
}
