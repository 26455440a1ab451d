#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class TCheckBoxExt;
class TEditStatic;

/// The part of a list's filter that names an organisation, alone or with its branches.
class TFirmFilterPanel : public QWidget {
public:
    explicit TFirmFilterPanel(QWidget* parent);

    /// `DB_NULL_INT` for none.
    int GetFirmId() const;
    /// Raises when none is chosen, and with `missingMessage` when the chosen one no longer exists.
    void CheckChosen(const QString& missingMessage) const;
    /// The test of a column against the parameter `:of_id`.
    QString Condition(const QString& column) const;

    void SaveSettings(const QString& section);
    /// Without stored settings the panel names the operator's organisation.
    void LoadSettings(const QString& section);

    /// The choice is limited to the operator's organisation and those below it.
    bool OwnSubtreeOnly = false;
    std::function<void()> OnChange;

    /// How many characters of a name the edit shows at the least.
    static constexpr int FirmNameChars = 15;

    TEditStatic* const ExecutorEdit;
    QPushButton* const ExecutorBtn;
    TCheckBoxExt* const ExecutorBranchChk;

private:
    void ExecutorBtnClick();
};
