#pragma once

#include "Frames/settings/ServerFields.h"

#include <QWidget>

class TCheckBoxExt;
class TComboBoxExt;
class TCustomOptions;

/// Moves the kind of Internet connection and the proxy between its controls and the options.
class TFrameWebSettings : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameWebSettings(QWidget* owner);

    void LoadFromOptions(TCustomOptions& timeoutStore, TCustomOptions& proxyStore);
    void SaveToOptions(TCustomOptions& timeoutStore, TCustomOptions& proxyStore) const;

private:
    void ChkProxyClick();

    TComboBoxExt* const CmbInternetSpeed;
    TCheckBoxExt* const ChkProxy;
    QWidget* const PnlProxy;
    CAddressFields FAddress;
    CCredentialFields FCredentials;
};
