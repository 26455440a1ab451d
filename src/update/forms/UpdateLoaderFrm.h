#pragma once

#include "CustomForms/CustomSearchFrm.h"

class QLabel;
class QProgressBar;
class TTimer;
class TUpdateLoader;

/// Shows a run of the loader: what was found, the progress, a failure, and what the user can do next.
class TUpdateLoaderFrm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TUpdateLoaderFrm(TUpdateLoader& loader);

    /// Listens to the loader while it is open, and cancels the run when it closes.
    int ShowModal();
    void UpdateView();

protected:
    void FormClose() override;

private:
    void Timer1Timer();
    void UpdateButtons();
    QString ErrorText() const;
    QString StatusText() const;
    void BtnRetryClick();
    void BtnRestartClick();
    void ButtonSaveLogClick();

    TUpdateLoader& FLoader;
    QLabel* const Label;
    QProgressBar* const ProgressBar1;
    QLabel* const Label1;
    QPushButton *const BtnRestart, *const BtnLoad, *const BtnOldVersions, *const BtnRetry, *const BtnCancel;
    QPushButton* const ButtonSaveLog;
    TTimer* const Timer1;
};

/// The names of the changed files, each followed by a line break; of a long list only the beginning.
QString ChangedFilesText(const TUpdateLoader& loader);
