#pragma once

#include "CustomForms/BaseFrm.h"

class QLabel;
class TButtonPict;
class TCustomOptions;

/// The notice in the top right corner of the main window, which tells what the automatic check has found. It also
/// records the checks in the options.
class TUpdateMessageForm : public TBaseForm {
    Q_OBJECT

public:
    explicit TUpdateMessageForm(QWidget* mainWindow);

    void AdjustLayout();

    /// The loader's `OnFinish`, `OnCheckDone` and `OnVersionToSkipChanged`.
    void LoaderFinish();
    void SaveCheckState() const;
    void SaveVersionToSkip() const;

    TCustomOptions* Options = nullptr;
    QString WhatIsNewLink;

private:
    void ShowFound();
    void Button1Click();
    void Button2Click();
    void MItAlwaysSkipClick();

    /// The loader forgets the version that it found when its next check begins.
    QString FShownVersion;
    QLabel* const Label1;
    TButtonPict *const Button1, *const Button2;
    QPushButton* const Button3;
};
