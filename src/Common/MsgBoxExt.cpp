/*
 * Shows a message box whose captions are passed through Localize.
 */
#include "Common/MsgBoxExt.h"

#include "Common/localization/Localization.h"

int MsgBoxExt(const QString& text, int style)
{
    return ShowMessageBox(text, style, [](const QString& caption) { return Localize(caption); });
}
