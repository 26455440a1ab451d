#pragma once

#include "Frames/settings/ServerFields.h"

#include <QWidget>

class TCheckBoxExt;
class TCustomOptions;

/// Moves the mail settings between its controls and an options store.
class TFrameSendMailSettings : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameSendMailSettings(QWidget* owner);

    void LoadFromOptions(TCustomOptions* store, const QString& subSection);
    void SaveToOptions(TCustomOptions* store, const QString& subSection) const;

private:
    QWidget* BuildSmtpPanel();
    QWidget* BuildImapPanel();
    QWidget* BuildAddressPanel();
    void ChkIMAPforSentCopiesClick();
    void ChkIMAPUseSameCredentialsClick();

    CAddressFields FSmtpAddress, FImapAddress;
    CCredentialFields FSmtpCredentials, FImapCredentials;
    TCheckBoxExt *ChkSMTPUseSSL, *ChkIMAPforSentCopies, *ChkIMAPUseSameCredentials, *ChkIMAPUseSSL;
    QWidget *PnlIMAP, *PnlIMAPCredentials;
    TEditExt *EditIMAPSentFolder, *EditFromAddres, *EditTestMailAddressTo;
};
