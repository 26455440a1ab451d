#pragma once

#include "params/CustomParamEditor.h"
#include "platform/graphics/Color.h"

class QLabel;

/// An editor with a caption in front of its controls, or above them.
class CCustomLabeledParamEditor : public CCustomParamEditor {
public:
    using CCustomParamEditor::CCustomParamEditor;

    Variant GetProperty(const QString& name) const override;
    void SetProperty(const QString& name, const Variant& value) override;
    void ApplyState() override;
    void Arrange(CParamEditorFreeSpace& space, bool isLast) override;

    /// Null for an editor whose control shows the caption itself.
    QLabel* Label = nullptr;
    QSize LabelSize{0, 0};

protected:
    /// The space at the sides of a cell and after the caption, and the space above a control.
    static constexpr int Margin = 4, TopMargin = 2;

    void Build(const ParamDescription& description) override;
    /// The control whose font the key "stl" and the "label.font" properties change.
    virtual QWidget* CaptionControl() const;
    void StyleCaption(const ParamDescription& description);

    /// Sizes the cell for the caption and for controls that take `size`.
    void SetCellSize(QSize size, bool fixedWidth);
    /// `Width` without its sign, or `natural` when none is given.
    int GivenWidthOr(int natural) const { return Width != 0 ? std::abs(Width) : natural; }
    /// The height that a one-line field needs.
    static int FieldHeight(const QWidget* field);
    /// The width of a field for so many digits.
    static int WidthOfDigits(const QWidget* field, int count);
    /// The part of the cell that the caption leaves to the controls.
    QRect ControlArea() const;

private:
    /// What the caption takes at the left of the controls, or above them.
    QSize CaptionSpace() const;
    void SetCaptionColor(TColor color);

    /// Without it the label is as wide as its text.
    std::optional<int> FLabelWidth;
    TColor FCaptionColor = clWindowText;
};

/// An editor whose value is the text of one control.
class CCustomSimpleParamEditor : public CCustomLabeledParamEditor {
public:
    using CCustomLabeledParamEditor::CCustomLabeledParamEditor;

    /// The raw value converted to `DataType`; raises `EConvertError` when it does not fit.
    Variant GetValue() const override;
    /// The control's text, or Null.
    virtual Variant GetRawValue() const = 0;
    Variant GetDefaultValue() const override;
    void ApplyState() override;
    void Arrange(CParamEditorFreeSpace& space, bool isLast) override;

protected:
    /// Where `Arrange` puts the control.
    virtual QRect ControlBounds(const CParamEditorFreeSpace& /*space*/, bool /*isLast*/) const { return ControlArea(); }
};
