/*
 * Moves the update, proxy and connection settings between an options store and the structures of
 * the program, and hands them to the update loader. `WebPlaces` is shared state: it is filled from
 * paths.ini, given to the loader by `SetupUpdateLoader` and saved by `WriteCheckState`, from where
 * `ReadLastSuccessPlaces` brings it back. It therefore has to be filled before the loader is set
 * up. The key names are repeated in the read, write, test and delete functions and must stay the
 * same in all of them.
 */
#include "update/UpdateSettings.h"

#include "Common/PathsIni.h"
#include "Common/files/FileNames.h"
#include "Common/options/Options.h"
#include "Common/text/StoredPassword.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/StringList.h"
#include "platform/system/Folders.h"

namespace {

constexpr const char* Section = "Options";
constexpr const char* ProgramName = "Morvek";

// Reading and writing the proxy password both take the key from here. A password stored under one
// key cannot be recovered with another, so a change of the key or of its fallback loses the
// passwords already stored.
QString ProxyKey()
{
    const QString key = g_PathsIni.ReadString("Web", "ProxyKey");
    return key.isEmpty() ? "Морвек" : key;
}

} // namespace

QStringList WebPlaces;

void LoadUpdateAppSettings()
{
    AddWebPlaces(g_PathsIni.CreateIniFile()->ReadSectionValues("Web"));
}

void AddWebPlaces(const TStringList& pairs)
{
    // Appends without clearing, so loading the same pairs twice lists their servers twice.
    WebPlaces += UpdatePlacesOf(pairs);
}

CUpdateOptions CUpdateOptions::Read(TCustomOptions& store)
{
    // Designated initializers have to follow the order in which the fields are declared. The
    // defaults given here apply to a store that has no such key yet.
    return {.Check = {.Autocheck = store.ReadBool(Section, "Update", "Autocheck", true),
                      .Period = store.ReadInteger(Section, "Update", "Period", 10),
                      .OnStart = store.ReadBool(Section, "Update", "OnStart", true),
                      .OnlyStable = store.ReadBool(Section, "Update", "OnlyStable", false)},
            .Server = store.ReadString(Section, "UpdPlace", "Server", {})};
}

void CUpdateOptions::Write(TCustomOptions& store) const
{
    store.WriteBool(Section, "Update", "Autocheck", Check.Autocheck);
    store.WriteInteger(Section, "Update", "Period", Check.Period);
    store.WriteBool(Section, "Update", "OnStart", Check.OnStart);
    store.WriteBool(Section, "Update", "OnlyStable", Check.OnlyStable);
    store.WriteString(Section, "UpdPlace", "Server", Server);
}

CProxyOptions CProxyOptions::Read(TCustomOptions& store)
{
    const QString password = store.ReadString(Section, "Proxy", "Password", {});
    return {.Use = store.ReadBool(Section, "Proxy", "Use", false),
            .Proxy = {.Server = store.ReadString(Section, "Proxy", "Server", {}),
                      .Port = store.ReadInteger(Section, "Proxy", "Port", DefaultPort),
                      .User = store.ReadString(Section, "Proxy", "User", {}),
                      .Password = UnscramblePassword(password, ProxyKey())}};
}

void CProxyOptions::Write(TCustomOptions& store) const
{
    store.WriteBool(Section, "Proxy", "Use", Use);
    store.WriteString(Section, "Proxy", "Server", Proxy.Server);
    store.WriteInteger(Section, "Proxy", "Port", Proxy.Port);
    store.WriteString(Section, "Proxy", "User", Proxy.User);
    store.WriteString(Section, "Proxy", "Password", ScramblePassword(Proxy.Password, ProxyKey()));
}

int ReadRecommendedTimeout(TCustomOptions& store)
{
    return store.ReadInteger(Section, "Internet", "RecommendedTimeout", 3000);
}

void WriteRecommendedTimeout(TCustomOptions& store, int timeout)
{
    store.WriteInteger(Section, "Internet", "RecommendedTimeout", timeout);
}

bool IsUpdateSettingsMissing(TCustomOptions* store)
{
    // One of the two keys is enough for the settings to count as present. `CUpdateOptions::Write`
    // writes both, even with an empty server. No store at all counts as missing.
    return !store ||
           !(store->ValueExists(Section, "Update", "Period") || store->ValueExists(Section, "UpdPlace", "Server"));
}

bool IsWebSettingsMissing(TCustomOptions* store)
{
    // Only the timeout is looked at, so a store that holds nothing but proxy keys still counts as
    // missing its Internet settings.
    return !store || !store->ValueExists(Section, "Internet", "RecommendedTimeout");
}

void DeleteUpdateSettings(TCustomOptions& store)
{
    // `VersionToSkip`, `TimeLastCheck` and `LastSuccessPlaces` share the Update group with these
    // keys and are left alone.
    for (const char* key : {"Autocheck", "Period", "OnStart", "OnlyStable"})
        store.DeleteKey(Section, "Update", key);
    store.DeleteKey(Section, "UpdPlace", "Server");
}

// The timeout and the proxy may live in different stores, hence the two parameters; the same store
// can be passed for both.
void DeleteWebSettings(TCustomOptions& timeoutStore, TCustomOptions& proxyStore)
{
    timeoutStore.DeleteKey(Section, "Internet", "RecommendedTimeout");
    for (const char* key : {"Use", "Server", "Port", "User", "Password"})
        proxyStore.DeleteKey(Section, "Proxy", key);
}

void WriteVersionToSkip(TCustomOptions& store, const QString& version)
{
    store.WriteString(Section, "Update", "VersionToSkip", version);
}

void WriteCheckState(TCustomOptions& store, TDateTime timeLastCheck)
{
    store.WriteFloat(Section, "Update", "TimeLastCheck", timeLastCheck);
    // Saves the places of paths.ini only; the user's own server is not part of `WebPlaces` and
    // stays under its own key.
    store.WriteStrings(Section, "Update", WebPlaces, "LastSuccessPlaces");
}

QStringList ReadLastSuccessPlaces(TCustomOptions& store)
{
    TStringList places;
    store.ReadStrings(Section, "Update", places, "LastSuccessPlaces");
    return places.Lines();
}

void ApplyProxyToUpdateLoader(TCustomOptions& store)
{
    const bool use = store.ReadBool(Section, "Proxy", "Use", false);
    // With the proxy switched off, default settings are passed on instead of skipping the call, so
    // that a proxy set earlier does not stay in the loader.
    const CProxySettings proxy = use ? CProxyOptions::Read(store).Proxy : CProxySettings();
    GetUpdateLoader()->SetProxy(proxy.Server, proxy.Port, proxy.User, proxy.Password);
}

void SetupUpdateLoader(TCustomOptions& store, std::function<void()> onFinish, std::function<void()> onCheckDone,
                       std::function<void()> onVersionToSkipChanged)
{
    const CUpdateOptions options = CUpdateOptions::Read(store);
    TUpdateLoader& loader = *GetUpdateLoader();
    loader.SetPlaces(WebPlaces, ProgramName);
    // Inserted after the list has been set, at index 0, which puts the user's server in front of
    // those of paths.ini.
    if (!options.Server.isEmpty())
        loader.InsertPlace(0, JoinUrlPath(options.Server, ProgramName), true);
    loader.SetLocalDir(GetShellFolderPath(CSIDL_APPDATA, "Kuvetta/Update"));
    loader.SetExeDir(ProgramFolder());
    // Handlers left out by the caller are empty and replace whatever was set before.
    loader.OnFinish = std::move(onFinish);
    loader.OnCheckDone = std::move(onCheckDone);
    loader.OnVersionToSkipChanged = std::move(onVersionToSkipChanged);
    // Comes last because it may start a check at once, which needs the places, the folders and the
    // handlers above. Without a recorded check the time is 0.
    loader.SetAutoCheck(options.Check, store.ReadString(Section, "Update", "VersionToSkip", {}),
                        TDateTime(store.ReadFloat(Section, "Update", "TimeLastCheck", 0)));
}
