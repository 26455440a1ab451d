#pragma once

class QWidget;

struct TScaleRatio {
    int Numerator = 1, Denominator = 1;

    bool operator==(const TScaleRatio&) const = default;
};

/// Qt scales for the screen itself, so the ratio is (96, 96), or (1, 1) without a form. What remains is to keep the
/// form's size and its size limits within the desktop; call it once they are set.
void ScaleFormToScreenDPI(QWidget* form, TScaleRatio& ratio);
