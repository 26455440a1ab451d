#pragma once

#include "platform/ui/Widgets.h"

#include <functional>
#include <initializer_list>
#include <utility>

class QBoxLayout;
class QFormLayout;
class QFrame;
class QGroupBox;
class QLayout;
class QPushButton;

/// Short, uniform ways to build a form. Components are members, declared in their tab order:
///
///     TEditExt* const NameEdit = new TEditExt(this, "NameEdit");
///     QLabel* const TotalLabel = MakeLabel(this, "TotalLabel");
///
/// and the constructor arranges them:
///
///     SetContent(Column({Fields({{"&Назва", NameEdit}, {"&Код", Row({CodeEdit, CodeBtn, Spring()})}}),
///                        Grow(Group(this, "AccountsGroup", "Рахунки", Column({AccountsGrid})))}));

/// A push button whose handler runs under the exception guard.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, std::function<void()> onClick);

/// One cell of a row or column: a widget, a nested layout, a fixed text, or empty space.
struct CLayoutItem {
    CLayoutItem() = default;
    CLayoutItem(QWidget* widget) : Widget(widget) {}
    CLayoutItem(QLayout* layout) : Layout(layout) {}
    /// A label; its accelerator leads to the cell that follows.
    CLayoutItem(const char* text) : CLayoutItem(QString::fromUtf8(text)) {}
    CLayoutItem(const QString& text);

    QWidget* Widget = nullptr;
    QLayout* Layout = nullptr;
    int Stretch = 0;
    int Space = 0;
};

/// The item, taking `share` of the spare room.
CLayoutItem Grow(CLayoutItem item, int share = 1);
/// Empty space that takes the spare room.
CLayoutItem Spring();
/// Empty space of a fixed size.
CLayoutItem Gap(int pixels = 12);

QBoxLayout* Row(std::initializer_list<CLayoutItem> items);
QBoxLayout* Column(std::initializer_list<CLayoutItem> items);
/// Labels at the left, controls at the right. An empty label (`{}`) lets the control span both columns.
QFormLayout* Fields(std::initializer_list<std::pair<CLayoutItem, CLayoutItem>> rows);
/// The layout without margins and, when given, with that distance between its cells.
QLayout* Flush(QLayout* layout, int spacing = -1);

QGroupBox* Group(QWidget* parent, const QString& name, const QString& caption, QLayout* content);
/// What names the control on its form: the label, check box or radio button that is shown just before it in its row,
/// or else the label of the form's line that holds it; null when nothing does.
QWidget* FindCaption(const QWidget* control);

/// A borderless, marginless container, for controls that are shown, hidden or split off together.
QWidget* Container(QWidget* parent, const QString& name, QLayout* content);
/// A thin horizontal rule.
QFrame* Rule(QWidget* parent);

/// Gives the control the width of so many average characters: exactly, or at least.
void SetWidthInChars(QWidget* control, int count);
void SetMinimumWidthInChars(QWidget* control, int count);
/// Gives the control at least the width that shows the text whole in its font.
void SetMinimumWidthForText(QWidget* control, const QString& text);

/// Makes the controls, in this order, the last tab stops of their window. Call it before they join a layout.
void MoveToEndOfTabOrder(std::initializer_list<QWidget*> controls);
