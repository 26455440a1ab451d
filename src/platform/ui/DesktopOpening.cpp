/*
 * Raises the failure directly when the start fails; a later one arrives by callback, where
 * `RunGuarded` handles the exception.
 */
#include "platform/ui/DesktopOpening.h"

#include "platform/runtime/Exception.h"
#include "platform/system/Processes.h"
#include "platform/ui/Guard.h"

void OpenWithDesktopOrSay(const QString& addressOrPath, const QString& failure)
{
    const auto fail = [failure] { throw Exception(failure); };
    if (!OpenWithDesktop(addressOrPath, [fail] { RunGuarded(fail); }))
        fail();
}
