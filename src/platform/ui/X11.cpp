/*
 * Fetches the xcb connection from Qt's native interface, null without X11.
 */
#include "platform/ui/X11.h"

#include <QGuiApplication>

xcb_connection_t* X11Connection()
{
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
