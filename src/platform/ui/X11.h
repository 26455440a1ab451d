#pragma once

#include <xcb/xcb.h>

/// The program's connection to an X11 display server; none on another display server.
xcb_connection_t* X11Connection();
