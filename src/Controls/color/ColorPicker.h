#pragma once

#include "platform/graphics/Color.h"
#include "platform/runtime/Set.h"
#include "platform/ui/ControlEvents.h"

class TColorPickerPopup;

enum TColorPickerOption {
    cpShowNoColor,          ///< `clNone` can be chosen
    cpShowNoColorAsUnknown, ///< it is shown as a question mark instead of a cross
};
using TColorPickerOptions = TSet<TColorPickerOption>;

/// A small button that shows a colour and drops down a palette.
class TColorPicker : public QWidget, public CControlEvents {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)

public:
    explicit TColorPicker(QWidget* parent = nullptr, const QString& name = {});

    TColor GetColor() const { return FColor; }
    /// Fires nothing.
    void SetColor(TColor color);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    TColorPickerOptions GetOptions() const { return FOptions; }
    void SetOptions(TColorPickerOptions options);
    /// The side of a swatch in the palette.
    int GetSquareSize() const { return FSquareSize; }
    void SetSquareSize(int size);
    QString GetIniStrings() const;
    void SetIniStrings(const QString& state);

    bool GetDroppedDown() const;
    void SetDroppedDown(bool droppedDown);
    void ShowColorDialog();
    /// Sets the colour as the user's choice.
    void ChooseColor(TColor color);

    QSize sizeHint() const override { return {20, 20}; }

    /// After every choice by the user, even of the same colour.
    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    bool FReadOnly = false;
    int FSquareSize = 12;
    TColorPickerOptions FOptions{cpShowNoColor};
    TColor FColor = clBlack;
    TColorPickerPopup* FPopup;
};
