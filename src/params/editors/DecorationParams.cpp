/*
 * Lays out the two editors that carry no value, a caption and a horizontal line. Both state their
 * size as MinSize and MaxSize, and Arrange then places the widget inside the CellRect.
 */
#include "params/editors/DecorationParams.h"

#include <QFrame>

namespace {

constexpr int LineHeight = 4;
constexpr int LineMargin = 2;

} // namespace

void CLabelParam::ApplyState()
{
    CCustomLabeledParamEditor::ApplyState();
    // Equal bounds keep the cell at the size of the caption plus its margins, so it does not
    // stretch.
    MinSize = MaxSize = LabelSize + QSize(2 * Margin, RowGap);
}

void CLabelParam::Arrange(CParamEditorFreeSpace& space, bool isLast)
{
    CCustomLabeledParamEditor::Arrange(space, isLast);
    Label->setGeometry(QRect(CellRect.topLeft() + QPoint(Margin, TopMargin), LabelSize));
}

void CSeparatorParam::Build(const ParamDescription&)
{
    Line = AddControl<QFrame>();
    Line->setFrameStyle(int{QFrame::HLine} | QFrame::Sunken);
    MinSize = {2 * LineMargin, RowGap + LineHeight};
    // Only the width may grow; the height stays at the minimum, RowGap plus the 4 of the line.
    MaxSize = {FullWidth, MinSize.height()};
}

QWidget* CSeparatorParam::GetControl() const
{
    return Line;
}

void CSeparatorParam::ApplyState()
{
    Line->setVisible(Visible);
}

void CSeparatorParam::Arrange(CParamEditorFreeSpace& space, bool isLast)
{
    CCustomParamEditor::Arrange(space, isLast);
    Line->setGeometry(LineMargin, CellRect.y() + LineMargin, CellRect.width() - 2 * LineMargin, LineHeight);
}
