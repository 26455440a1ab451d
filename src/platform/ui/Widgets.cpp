/*
 * Stateless helpers that set up Qt widgets through their palette, focus and buddy properties, and
 * work out where a pop-up goes.
 */
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QScreen>

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* focusControl)
{
    auto* label = Make<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setBuddy(focusControl);
    return label;
}

void SetControlColor(QWidget* control, TColor color)
{
    QPalette palette = control->palette();
    // `inherits` goes by class name up the hierarchy, so subclasses count too. These fields paint
    // their inside with the Base role, other widgets with their own background role.
    const bool isField =
        control->inherits("QLineEdit") || control->inherits("QAbstractScrollArea") || control->inherits("QComboBox");
    palette.setColor(isField ? QPalette::Base : control->backgroundRole(), ToQColor(color));
    control->setPalette(palette);
    // Qt does not fill a plain child widget's background by itself, so the new colour would stay
    // unseen.
    if (!isField)
        control->setAutoFillBackground(true);
}

void SetFontColor(QWidget* control, TColor color)
{
    QPalette palette = control->palette();
    // The disabled group is left alone, so a disabled control keeps its greyed text.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, ToQColor(color));
    control->setPalette(palette);
}

void SetTabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    // For A, B, C this links A to B, then B to C; an empty list or a single control links nothing.
    for (QWidget* control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void SetTabStop(QWidget* control, bool tabStop)
{
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

QPoint DropDownPosition(const QWidget* control, QSize size)
{
    const QRect area = control->screen()->availableGeometry();
    const QPoint corner = control->mapToGlobal(QPoint(0, 0));
    const int below = corner.y() + control->height();
    // With a work area ending at 1080, a control ending at 1000 and a pop-up 100 high, 1100 is too
    // far, so it goes above.
    const bool fitsBelow = below + size.height() < area.y() + area.height();
    // The left edge is applied last, so a pop-up wider than the work area starts at that edge.
    return {std::max(area.x(), std::min(corner.x(), area.x() + area.width() - size.width())),
            fitsBelow ? below : corner.y() - size.height()};
}
