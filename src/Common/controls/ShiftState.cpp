/*
 * Reduces Qt's keyboard modifiers to Shift, Ctrl and Alt, and to mouse message flags, where Alt
 * has no bit.
 */
#include "Common/controls/ShiftState.h"

#include <QApplication>

Qt::KeyboardModifiers ReadShiftState()
{
    return QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

quint16 ShiftStateToKeys(Qt::KeyboardModifiers state)
{
    return (state & Qt::ShiftModifier ? MK_SHIFT : 0) | (state & Qt::ControlModifier ? MK_CONTROL : 0);
}
