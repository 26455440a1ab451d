#pragma once

#include <QWidget>

class QListWidget;
class TCheckBoxExt;
class TComboBoxExt;
class TCustomOptions;
class TEditExt;

/// Moves the update settings between its controls and an options store.
class TFrameUpdateAppSettings : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameUpdateAppSettings(QWidget* owner);

    void LoadFromOptions(TCustomOptions& store);
    void SaveToOptions(TCustomOptions& store) const;

private:
    int TypedPeriod() const;
    void ShowPeriod(int days);
    void ChkBoxUpdateAppClick();
    void LstUpdServersDblClick();

    TCheckBoxExt* const ChkBoxUpdateApp;
    TComboBoxExt* const CmbBoxUpdatePeriod;
    TCheckBoxExt *const ChkUpdateOnStart, *const ChkUpdateOnlyStable;
    TEditExt* const EditUpdServer;
    QListWidget* const LstUpdServers;
    QWidget* PnlUpdateApp;
};
