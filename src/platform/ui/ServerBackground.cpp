/*
 * Sets or removes the background that the X server paints into a window by itself. The colour must
 * first become a pixel value in the layout of the window's own visual, so the visual's id is asked
 * from the server and looked up in the connection's setup data. Without an X11 connection both
 * functions return early.
 */
#include "platform/ui/ServerBackground.h"

#include "platform/ui/X11.h"

#include <QColor>
#include <QWidget>
#include <bit>
#include <optional>

namespace {

const xcb_visualtype_t* FindVisual(xcb_connection_t* connection, xcb_visualid_t id)
{
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem; xcb_screen_next(&screen)) {
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth)) {
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem; xcb_visualtype_next(&visual)) {
                if (visual.data->visual_id == id)
                    return visual.data;
            }
        }
    }
    return nullptr;
}

/// Places an 8-bit channel into the bits of its mask.
uint32_t Channel(int value, uint32_t mask)
{
    const int width = std::popcount(mask);
    // Keeps the channel's top bits and moves them to the mask's lowest bit. For mask 0xF800, five
    // bits wide, 200 becomes 200 >> 3 = 25, then 25 << 11 = 0xC800.
    return ((static_cast<uint32_t>(value) >> (8 - std::min(width, 8))) << std::countr_zero(mask)) & mask;
}

std::optional<uint32_t> PixelOf(xcb_connection_t* connection, xcb_window_t window, const QColor& colour)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return std::nullopt;
    const xcb_visualtype_t* visual = FindVisual(connection, attributes->visual);
    // The reply belongs to the caller, while the visual points into the connection's setup data
    // and stays valid after this.
    std::free(attributes);
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR)
        return std::nullopt;
    return Channel(colour.red(), visual->red_mask) | Channel(colour.green(), visual->green_mask) |
           Channel(colour.blue(), visual->blue_mask);
}

} // namespace

void SetServerBackground(QWidget& window, const QColor& colour)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    // Unlike internalWinId, winId creates the native window if there is none yet, so the colour
    // can be set before the window is shown.
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (const std::optional<uint32_t> pixel = PixelOf(connection, id, colour))
        xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &*pixel);
}

void ClearServerBackground(QWidget& window)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window.internalWinId())
        return;
    const uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window.internalWinId()), XCB_CW_BACK_PIXMAP,
                                 &none);
}
