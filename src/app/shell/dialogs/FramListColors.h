/*
 * Declares a frame that is filled with SetColors and read back with GetColors; edits stay in its
 * controls until the caller asks for them.
 */
#pragma once

#include "app/documents/DocListColors.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class TColorPicker;

/// A line of controls, with a sample, for each kind of row of the contract list.
class TFrameListColors : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameListColors(QWidget* parent);

    CDocListColors GetColors() const;
    void SetColors(const CDocListColors& colors);

private:
    // Ties one group of `CDocListColors` to its controls, each paired with the member or style bit
    // it edits. The pointers do not own the widgets, so a line can be copied.
    struct CLine {
        CDocRowColors CDocListColors::*Group;
        QLabel* Sample;
        std::vector<std::pair<TColor CDocRowColors::*, TColorPicker*>> Pickers{};
        std::vector<std::pair<TDocRowStyle, QCheckBox*>> StyleBoxes{};
    };

    void AddLine(QGridLayout* table, CDocRowColors CDocListColors::*group, const QString& name, const QString& caption);
    void UpdateSamples();

    std::vector<CLine> FLines;
    QSpinBox* FDaysEdit = nullptr;
};
