/*
 * Assembles forms from nested Qt layouts, and searches finished layouts for the text that names a
 * control. Row and Column send their cells through one shared filler, while Fields pairs labels
 * with controls; both link a label that has an accelerator to the control after it. Group and
 * Container then install a finished layout on a widget, which becomes the parent of the widgets in
 * it. FindCaption goes the other way, from a control outwards through layouts and parent widgets,
 * and reads text and visibility at the time of the call.
 */
#include "CustomForms/FormLayout.h"

#include "platform/ui/Guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int CellSpacing = 6;

// Follows first cells down through nested layouts: Row({CodeEdit, CodeBtn, Spring()}) gives
// CodeEdit. The answer is null when the layout is empty or starts with a gap, and the label then
// gets no buddy.
QWidget* FirstWidgetOf(const CLayoutItem& item)
{
    if (!item.Layout || item.Layout->count() == 0)
        return item.Widget;
    QLayoutItem* first = item.Layout->itemAt(0);
    return first->layout() ? FirstWidgetOf(first->layout()) : first->widget();
}

/// A label underlines its accelerator only when it has a control to lead to.
void LinkLabel(const CLayoutItem& caption, const CLayoutItem& control)
{
    // The cast gives null for a gap or a nested layout, so those cells pass through unharmed. A
    // buddy set earlier is kept.
    auto* label = qobject_cast<QLabel*>(caption.Widget);
    if (label && !label->buddy() && label->text().contains('&'))
        label->setBuddy(FirstWidgetOf(control));
}

/// Where the widget or layout stands in `layout` or in one of the layouts nested in it.
struct CLayoutPlace {
    // Null means that nothing was found; Index has a meaning only together with a holder.
    QLayout* Holder = nullptr;
    int Index = -1;
};

// Searches depth first through nested layouts, but not inside the widgets it meets. `wanted` must
// not be null: a widget's cell has no layout and a gap has neither, so null would match the first
// of them.
CLayoutPlace FindPlace(QLayout* layout, const QObject* wanted)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == wanted || item->layout() == wanted)
            return {layout, i};
        if (item->layout()) {
            if (const CLayoutPlace place = FindPlace(item->layout(), wanted); place.Holder)
                return place;
        }
    }
    return {};
}

// An empty label or a check box without text names nothing, so it does not count.
bool IsCaption(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().isEmpty();
    const bool captioned = qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
    return captioned && !static_cast<const QAbstractButton*>(widget)->text().isEmpty();
}

/// The caption that this place gives: the one shown just before it in a row, or its line's label in a form.
QWidget* CaptionAt(const CLayoutPlace& place)
{
    if (auto* form = qobject_cast<QFormLayout*>(place.Holder)) {
        int row = -1;
        QFormLayout::ItemRole role{};
        form->getItemPosition(place.Index, &row, &role);
        // A control that spans both columns has no label beside it, and a label is not its own
        // caption; both give null.
        QLayoutItem* label = role == QFormLayout::FieldRole ? form->itemAt(row, QFormLayout::LabelRole) : nullptr;
        return label && label->widget() && !label->widget()->isHidden() ? label->widget() : nullptr;
    }
    if (!qobject_cast<QBoxLayout*>(place.Holder))
        return nullptr;
    // The nearest shown widget decides, and the search does not look past it. In Row({"From", A,
    // "to", B}) B gets "to"; a button right after an edit gets nothing here. Columns are boxes
    // too, so there the caption stands above.
    for (int i = place.Index - 1; i >= 0; --i) {
        QWidget* before = place.Holder->itemAt(i)->widget();
        // Gaps, and controls that are not shown, stand between nothing.
        if (before && !before->isHidden())
            return IsCaption(before) ? before : nullptr;
        if (!before && place.Holder->itemAt(i)->layout())
            return nullptr;
    }
    return nullptr;
}

} // namespace

// Tries the innermost place first, then the layouts around it, then the parent widgets. For
// CodeBtn in Fields({{"&Код", Row({CodeEdit, CodeBtn})}}) the row gives nothing, because CodeEdit
// stands before the button; the row's own place in the form then gives the label.
QWidget* FindCaption(const QWidget* control)
{
    const QObject* wanted = control;
    for (const QWidget* owner = control->parentWidget(); owner; owner = owner->parentWidget()) {
        CLayoutPlace place = owner->layout() ? FindPlace(owner->layout(), wanted) : CLayoutPlace{};
        while (place.Holder) {
            if (QWidget* caption = CaptionAt(place))
                return caption;
            // The widget's top layout has no place within itself, so the climb through layouts
            // ends there.
            place = place.Holder == owner->layout() ? CLayoutPlace{} : FindPlace(owner->layout(), place.Holder);
        }
        if (owner->isWindow())
            break;
        // One level up, the container itself is the cell to look for.
        wanted = owner;
    }
    return nullptr;
}

namespace {

QBoxLayout* Filled(QBoxLayout* box, std::initializer_list<CLayoutItem> items)
{
    box->setSpacing(CellSpacing);
    const CLayoutItem* previous = nullptr;
    for (const CLayoutItem& item : items) {
        if (item.Widget)
            box->addWidget(item.Widget, item.Stretch);
        else if (item.Layout)
            box->addLayout(item.Layout, item.Stretch);
        else if (item.Stretch)
            box->addStretch(item.Stretch);
        else if (item.Space)
            box->addSpacing(item.Space);
        // Links adjacent cells only: a gap between a label and its control leaves the label
        // without a buddy.
        if (previous)
            LinkLabel(*previous, item);
        previous = &item;
    }
    return box;
}

constexpr int FrameAndPadding = 12;

// The font is measured at the call, so set it first. With a zero 7 pixels wide, 10 characters take
// 7 * 10 + 12 = 82 pixels.
int WidthOfChars(const QWidget* control, int count)
{
    return control->fontMetrics().horizontalAdvance('0') * count + FrameAndPadding;
}

} // namespace

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, std::function<void()> onClick)
{
    auto* button = Make<QPushButton>(parent, name, caption);
    // Else a form would make it its default once it had the focus, and Enter in any field would click it.
    button->setAutoDefault(false);
    // The button is also the context object, so the connection and whatever the handler captured
    // go when the button does.
    QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] { RunGuarded(onClick); });
    return button;
}

// The label starts without a parent and gets one when its layout is installed on a widget.
CLayoutItem::CLayoutItem(const QString& text) : Widget(MakeLabel(nullptr, {}, text)) {}

CLayoutItem Grow(CLayoutItem item, int share)
{
    item.Stretch = share;
    return item;
}

CLayoutItem Spring()
{
    return Grow({});
}

// Gap(0) adds no cell at all, as the filler skips an item whose fields are all empty.
CLayoutItem Gap(int pixels)
{
    CLayoutItem gap;
    gap.Space = pixels;
    return gap;
}

QBoxLayout* Row(std::initializer_list<CLayoutItem> items)
{
    return Filled(new QHBoxLayout, items);
}

QBoxLayout* Column(std::initializer_list<CLayoutItem> items)
{
    return Filled(new QVBoxLayout, items);
}

QFormLayout* Fields(std::initializer_list<std::pair<CLayoutItem, CLayoutItem>> rows)
{
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(CellSpacing * 2);
    form->setVerticalSpacing(CellSpacing);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (const auto& [label, control] : rows) {
        // Read before the label is placed: placing it adds the row, and the control must land on
        // that same row.
        const int row = form->rowCount();
        const auto role = label.Widget ? QFormLayout::FieldRole : QFormLayout::SpanningRole;
        if (label.Widget)
            form->setWidget(row, QFormLayout::LabelRole, label.Widget);
        if (control.Layout)
            form->setLayout(row, role, control.Layout);
        else
            form->setWidget(row, role, control.Widget);
        LinkLabel(label, control);
    }
    return form;
}

QLayout* Flush(QLayout* layout, int spacing)
{
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative spacing keeps the distance that the layout already has.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return layout;
}

QGroupBox* Group(QWidget* parent, const QString& name, const QString& caption, QLayout* content)
{
    auto* group = Make<QGroupBox>(parent, name, caption);
    group->setLayout(content);
    return group;
}

QWidget* Container(QWidget* parent, const QString& name, QLayout* content)
{
    auto* panel = Make<QWidget>(parent, name);
    panel->setLayout(Flush(content));
    return panel;
}

QFrame* Rule(QWidget* parent)
{
    auto* rule = new QFrame(parent);
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    rule->setForegroundRole(QPalette::Mid);
    rule->setFixedHeight(1);
    return rule;
}

void SetWidthInChars(QWidget* control, int count)
{
    control->setFixedWidth(WidthOfChars(control, count));
}

void SetMinimumWidthInChars(QWidget* control, int count)
{
    control->setMinimumWidth(WidthOfChars(control, count));
}

void SetMinimumWidthForText(QWidget* control, const QString& text)
{
    control->setMinimumWidth(control->fontMetrics().horizontalAdvance(text) + FrameAndPadding);
}

void MoveToEndOfTabOrder(std::initializer_list<QWidget*> controls)
{
    // QWidget::setTabOrder sees the chain as a ring and will not turn its first stop into the last; a widget that
    // joins a window always goes to the end.
    for (QWidget* control : controls) {
        // Leaving the window takes the control out of the tab chain, and coming back appends it.
        // With stops A, B, C, D and controls {B, A} the chain becomes C, D, B, A. The change of
        // parent would also take the control out of a layout.
        QWidget* parent = control->parentWidget();
        control->setParent(nullptr);
        control->setParent(parent);
    }
}
