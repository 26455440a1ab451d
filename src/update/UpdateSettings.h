#pragma once

#include "platform/net/ProxySettings.h"
#include "update/loader/UpdateLoader.h"

class TCustomOptions;
class TStringList;

/// The update and proxy settings of an options store, and how they reach the loader.

/// The update servers of paths.ini, in their order. Empty ones are kept: the loader passes over them.
extern QStringList WebPlaces;
/// Appends the servers of paths.ini to `WebPlaces`.
void LoadUpdateAppSettings();
/// Appends the servers among name=value pairs of paths.ini's section Web to `WebPlaces`.
void AddWebPlaces(const TStringList& pairs);

struct CUpdateOptions {
    CAutoCheckSettings Check;
    QString Server; ///< tried before those of paths.ini

    static CUpdateOptions Read(TCustomOptions& store);
    void Write(TCustomOptions& store) const;
};

struct CProxyOptions {
    static constexpr int DefaultPort = 1080;

    bool Use = false;
    CProxySettings Proxy;

    /// The password is stored scrambled, under the key ProxyKey of paths.ini.
    static CProxyOptions Read(TCustomOptions& store);
    void Write(TCustomOptions& store) const;
};

/// The kind of connection, as milliseconds. Nothing waits that long: the value only marks a store as holding the
/// Internet settings.
int ReadRecommendedTimeout(TCustomOptions& store);
void WriteRecommendedTimeout(TCustomOptions& store, int timeout);

bool IsUpdateSettingsMissing(TCustomOptions* store);
bool IsWebSettingsMissing(TCustomOptions* store);
/// What the checks have recorded stays.
void DeleteUpdateSettings(TCustomOptions& store);
void DeleteWebSettings(TCustomOptions& timeoutStore, TCustomOptions& proxyStore);

void WriteVersionToSkip(TCustomOptions& store, const QString& version);
/// Records the time, and `WebPlaces` for a repair that finds paths.ini gone.
void WriteCheckState(TCustomOptions& store, TDateTime timeLastCheck);
QStringList ReadLastSuccessPlaces(TCustomOptions& store);

void ApplyProxyToUpdateLoader(TCustomOptions& store);
/// May start the silent check.
void SetupUpdateLoader(TCustomOptions& store, std::function<void()> onFinish = {},
                       std::function<void()> onCheckDone = {}, std::function<void()> onVersionToSkipChanged = {});
