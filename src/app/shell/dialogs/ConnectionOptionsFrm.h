#pragma once

#include "CustomForms/InfoCustomFrm.h"

class TSettingsCopyBar;

/// The Internet, update and mail settings, of the computer or of the operator.
class TConnectionOptionsForm : public TInfoCustomForm {
    Q_OBJECT

public:
    explicit TConnectionOptionsForm(QWidget* owner);

protected:
    void BtnOkClick() override;

private:
    const bool FOpenedByOperator;
    TSettingsCopyBar* FWebCopies;
    TSettingsCopyBar* FMailCopies;
};
