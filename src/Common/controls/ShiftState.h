#pragma once

#include <Qt>

/// Which of Shift, Ctrl and Alt are down.
Qt::KeyboardModifiers ReadShiftState();

constexpr quint16 MK_SHIFT = 4;
constexpr quint16 MK_CONTROL = 8;
/// The key flags of a mouse message: `MK_SHIFT` and `MK_CONTROL`, nothing else.
quint16 ShiftStateToKeys(Qt::KeyboardModifiers state);
