#pragma once

#include "app/reference/operators/FramAdminList.h"

class TCheckBoxExt;
class TFirmFilterPanel;
class TFrameChooseSearchString;

/// The operators' accounts, searched by name or description, organisation and state.
class TFrameUsers : public TFrameAdminList {
    Q_OBJECT

public:
    explicit TFrameUsers(QWidget* parent = nullptr);

    void Initialize(TAfterExecuteEvent afterExecute = {}) override;
    /// Confines the list to one organisation; a null id lets the operator change that filter again.
    void SetFirm(int of_id);

    void SaveSettings(const QString& prefix) override;
    void LoadSettings(const QString& prefix) override;
    QWidget* GetFirstFocusControl() override;

private:
    void AddColumns();
    void SelByFirmChkClick();
    bool ParamsValid() override;
    void FillQuery(TDBQuery* query) override;

    TFrameChooseSearchString* const FrameChooseSearchString;
    TCheckBoxExt* const SelByFirmChk;
    TFirmFilterPanel* const FirmPanel;
    TComboBoxExt* const UserStateCombo;
};
