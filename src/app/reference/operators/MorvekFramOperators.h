#pragma once

#include "app/reference/operators/FramAdminList.h"

/// The operators with their last actions: those who are connected, those who worked within a day, or all.
class TFrameOperators : public TFrameAdminList {
    Q_OBJECT

public:
    explicit TFrameOperators(QWidget* parent = nullptr);

    /// Of the current row; `DB_NULL_INT` when there is none.
    int GetCurrentUserId() const;

    void SaveSettings(const QString& prefix) override;
    void LoadSettings(const QString& prefix) override;
    QWidget* GetFirstFocusControl() override;

private:
    bool ParamsValid() override;
    void FillQuery(TDBQuery* query) override;

    TComboBoxExt* const SelectKindCombo;
};
