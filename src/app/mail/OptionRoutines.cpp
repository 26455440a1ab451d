/*
 * Picks the settings store to use, the computer's or the operator's, and fills a store's missing
 * sections from defaults kept in the database.
 */
#include "app/mail/OptionRoutines.h"

#include "Common/options/OptionsStores.h"
#include "app/data/DBSysDefines.h"
#include "app/data/Login.h"
#include "platform/runtime/StringList.h"
#include "update/UpdateSettings.h"

TCustomOptions* GetWebOptionsStore()
{
    // Both kinds must be missing: a computer that holds only update settings keeps its own store
    // for the web settings too.
    const bool computerHasNone = IsWebSettingsMissing(g_IniOptions) && IsUpdateSettingsMissing(g_IniOptions);
    return !g_IniOptions || (DBIsLoggedIn() && computerHasNone) ? g_MemOptions : g_IniOptions;
}

CSendMailPlace GetSendMailOptionsStore(const QString& subSection)
{
    if (g_IniOptions && (!DBIsLoggedIn() || !IsSendMailSectionMissing(g_IniOptions, subSection)))
        return {g_IniOptions, subSection};
    return {g_MemOptions, {}};
}

void ApplyDefaultOptionsFromDB(TCustomOptions* store)
{
    if (!store)
        return;
    TOptionsMemory defaults;
    defaults.LoadFromText(DBGetSysDefineBlobAsWideString("default_options", false));
    TStringList sections, lines;
    defaults.ReadSectionNames(sections, true);
    // Works by whole sections: one that exists is left alone, even if it lacks some default lines.
    for (const QString& section : sections)
        if (!store->SectionExists(section)) {
            defaults.ReadSectionValues(section, {}, lines);
            store->ReplaceSection(section, {}, lines);
        }
}
