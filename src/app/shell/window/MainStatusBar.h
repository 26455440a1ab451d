#pragma once

#include "CustomForms/FramCustomQry.h"

#include <QStatusBar>
#include <array>
#include <vector>

/// Who is logged in, how many rows were found, and the value under the grid's cursor.
class TMainStatusBar : public QStatusBar {
public:
    explicit TMainStatusBar(QWidget* parent);

    void SetText(TStatusPanel panel, const QString& text);
    /// Shows the explanation of a command in the last panel; an empty one brings the value back.
    void ShowHint(const QString& hint);

private:
    std::array<QLabel*, 3> FPanels;
    /// The panels and lines that make way for a hint.
    std::vector<QWidget*> FAsideOfHint;
    QString FCurrentValue;
};
