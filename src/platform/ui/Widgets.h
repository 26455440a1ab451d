#pragma once

#include "platform/graphics/Color.h"

#include <QWidget>

class QLabel;

/// Small helpers for building forms out of Qt's own widgets.

/// A named component: `Make<QGroupBox>(this, "BankGroup", caption)`. The arguments go before the parent.
template <class Component, class Parent, class... Arguments>
Component* Make(Parent* parent, const QString& name, Arguments&&... arguments)
{
    auto* component = new Component(std::forward<Arguments>(arguments)..., parent);
    component->setObjectName(name);
    return component;
}

/// A label that shows its text as plain text. With `focusControl`, "&" marks the key that focuses that control.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption = {}, QWidget* focusControl = nullptr);

/// The background of an edit, list or panel, and the colour of a control's text.
void SetControlColor(QWidget* control, TColor color);
void SetFontColor(QWidget* control, TColor color);

/// Makes Tab visit the controls in this order.
void SetTabOrder(std::initializer_list<QWidget*> controls);
/// A control that is no tab stop still takes the focus from a click.
void SetTabStop(QWidget* control, bool tabStop);

/// Where a pop-up of that size goes on the screen: below the control, or above it when there is no room, and inside
/// the work area.
QPoint DropDownPosition(const QWidget* control, QSize size);
