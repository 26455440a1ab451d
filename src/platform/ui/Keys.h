#pragma once

#include <QKeyEvent>

/// Either of the two Enter keys.
inline bool IsEnterKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

/// Shift, Ctrl and Alt alone: where on the keyboard the key lies does not count.
inline Qt::KeyboardModifiers ShiftStateOf(const QInputEvent& event)
{
    return event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

/// The key that opens whatever a control drops down.
inline bool IsAltDown(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Down && key.modifiers().testFlag(Qt::AltModifier);
}

/// The text that the key types; empty for control keys and shortcuts. Ctrl together with Alt is how some layouts
/// reach their third level, so that does type.
inline QString TypedText(const QKeyEvent& key)
{
    const bool shortcut = key.modifiers().testFlag(Qt::ControlModifier) != key.modifiers().testFlag(Qt::AltModifier);
    const QString text = key.text();
    return shortcut || text.isEmpty() || text.front().category() == QChar::Other_Control ? QString() : text;
}
