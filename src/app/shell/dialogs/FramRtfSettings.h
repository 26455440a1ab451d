/*
 * Declares a frame that converts between stored and shown units; call SetSettings before
 * GetSettings, which compares the controls with the settings last put in.
 */
#pragma once

#include "export/GridRtfSettings.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

/// The page and table settings of exported grids, in millimetres and points.
class TFrameRtfSettings : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameRtfSettings(QWidget* parent);

    CGridRtfSettings GetSettings() const;
    void SetSettings(const CGridRtfSettings& settings);

private:
    struct CNumberEdit {
        int CGridRtfSettings::*Setting;
        QDoubleSpinBox* Edit;
        // Stored units in one shown unit: shown times this gives the stored value.
        double StoredPerShown;
    };

    QWidget* MakePaperGroup();
    QWidget* MakeTableGroup();
    QDoubleSpinBox* MakeLengthEdit(const QString& name, int CGridRtfSettings::*setting, int minimum, int maximum);
    QCheckBox* MakeFlagBox(const QString& name, TSaveGridOption hidingOption, const QString& caption);
    void TurnPaper();

    // The exact values behind the rounded ones on the screen, not the operator's current edits.
    CGridRtfSettings FShown;
    std::vector<CNumberEdit> FNumbers;
    std::vector<std::pair<TSaveGridOption, QCheckBox*>> FFlags;
    QComboBox* FFontCombo = nullptr;
};
