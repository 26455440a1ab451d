#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class TComboBoxExt;
class TCustomOptions;

/// How one kind of settings is moved between its controls and a store.
struct CSettingsAccess {
    std::function<void(TCustomOptions&)> Load, Save, Delete;
    std::function<bool(TCustomOptions&)> IsMissing;
};

/// The foot of a page whose settings exist both on the computer and for the operator: it chooses the copy to load,
/// save or delete, and tells which one is in force.
class TSettingsCopyBar : public QWidget {
public:
    /// Loads the copy that is in force.
    TSettingsCopyBar(QWidget* owner, const QString& name, CSettingsAccess access);

    /// Writes into the chosen copy. A page that was left alone writes nothing: a new copy on the computer would hide
    /// the operators' own.
    void Save();

private:
    bool IsComputerInForce() const;
    TCustomOptions& ChosenStore() const;
    QString ShownSettings() const;
    void LoadCopyInForce();
    void BtnDeleteClick();
    void UpdateState();

    const CSettingsAccess FAccess;
    TCustomOptions* FLoadedStore = nullptr;
    QString FLoadedSettings;
    TComboBoxExt* const CopyCombo;
    QPushButton *const BtnLoad, *const BtnDelete;
    QLabel* const InForceLabel;
};
