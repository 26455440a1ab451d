#pragma once

#include "CustomForms/InfoCustomFrm.h"

class TButtonPict;
class TFrameNews;
class TNewsTextView;

/// One news item at full length, with steps through the feed's whole list. What it shows counts as seen in the feed.
class TNewsInfoForm : public TInfoCustomForm {
    Q_OBJECT

public:
    explicit TNewsInfoForm(QWidget* owner = nullptr);

    void ShowNews(TFrameNews* feed, int index);

private:
    void ShowEntry(int index);

    TFrameNews* NewsFrame = nullptr;
    int NewsIndex = -1;

    QLabel* const TimeLabel;
    TNewsTextView* const TextView;
    TButtonPict* const PrevButton;
    TButtonPict* const NextButton;
};
