#pragma once

#include "platform/ui/MessageBox.h"

/// The program's message box, with title and buttons in the current language; `text` is shown as it is.
/// `style` is made of MB_... bits, the result is an ID... number. Works before any form or language exists.
int MsgBoxExt(const QString& text, int style = MB_OK);
