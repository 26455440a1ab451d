#pragma once

#include "CustomForms/InfoCustomFrm.h"

class TFrameListColors;
class TFrameRtfSettings;
class TPageControlExt;

/// Edits the operator's list colours and the look of exported tables; OK stores both in the operator's options.
class TProgramOptionsForm : public TInfoCustomForm {
    Q_OBJECT

public:
    explicit TProgramOptionsForm(QWidget* owner);

protected:
    void BtnOkClick() override;

private:
    void RestorePageDefaults();

    TPageControlExt* const OptionsPages;
    TFrameListColors* const FrameListColors;
    TFrameRtfSettings* const FrameRtfSettings;
};
