#include "platform/ui/DialogFit.h"

#include "platform/ui/X11.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

int TitleBarHeight(const QWidget& window)
{
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

/// The values of a window's property of 32-bit numbers.
std::vector<uint32_t> Numbers(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                              uint32_t most)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, type, 0, most), nullptr);
    std::vector<uint32_t> numbers;
    if (reply && reply->type == type && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        numbers.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return numbers;
}

/// Whether the window manager tells each window its frame. Asked once: a window manager that does starts before the
/// program's windows appear.
bool WindowManagerTellsFrames(xcb_connection_t* connection, xcb_atom_t extents)
{
    static const bool tells = [&] {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const std::vector<uint32_t> supported =
            Numbers(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
        return std::find(supported.begin(), supported.end(), extents) != supported.end();
    }();
    return tells;
}

} // namespace

QMargins ToldFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (!handle || !handle->handle())
        return {};
    xcb_connection_t* connection = X11Connection();
    static const xcb_atom_t extents = connection ? Atom(connection, "_NET_FRAME_EXTENTS") : xcb_atom_t{XCB_ATOM_NONE};
    // Qt measures the frame from the window tree where the window manager tells none, and also while it is still
    // building the frame: then it keeps a frame of any size, even a negative one, until the window next moves.
    if (!connection || extents == XCB_ATOM_NONE || !WindowManagerTellsFrames(connection, extents))
        return handle->frameMargins();
    // Left, right, top and bottom, in the display's pixels.
    const std::vector<uint32_t> sides = Numbers(connection, handle->winId(), extents, XCB_ATOM_CARDINAL, 4);
    if (sides.size() != 4)
        return {};
    const qreal ratio = handle->devicePixelRatio();
    const auto scaled = [ratio](uint32_t side) { return qRound(side / ratio); };
    return {scaled(sides[0]), scaled(sides[2]), scaled(sides[1]), scaled(sides[3])};
}

namespace {

bool IsFramedLike(const QWidget& window, const QWidget& other)
{
    const Qt::WindowType type = other.windowType();
    return &other != &window && other.isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
           !other.windowFlags().testFlag(Qt::FramelessWindowHint) && !ToldFrame(other).isNull();
}

} // namespace

QMargins ExpectedFrame(const QWidget& window)
{
    if (const QMargins frame = ToldFrame(window); !frame.isNull())
        return frame;
    // The window manager frames the windows of a program alike; the owner's frame is the likeliest.
    for (const QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner->isWindow() && IsFramedLike(window, *owner))
            return ToldFrame(*owner);
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (IsFramedLike(window, *other))
            return ToldFrame(*other);
    }
    return {0, TitleBarHeight(window), 0, 0};
}

QRect RoomForClientArea(const QWidget& window)
{
    return window.screen()->availableVirtualGeometry() - ExpectedFrame(window);
}

namespace {

void FitOnDesktop(QWidget& dialog)
{
    const QRect desktop = RoomForClientArea(dialog);
    QRect bounds = dialog.geometry();
    bounds.setSize(bounds.size().boundedTo(desktop.size()).expandedTo(dialog.minimumSize()));
    // One that nobody placed is centred by Qt, within the screen.
    if (bounds.size() == dialog.size() && !dialog.testAttribute(Qt::WA_Moved))
        return;
    // The lower limit wins, so that the title bar of a dialog larger than the desktop stays in reach.
    bounds.moveLeft(std::max(desktop.left(), std::min(bounds.left(), desktop.right() + 1 - bounds.width())));
    bounds.moveTop(std::max(desktop.top(), std::min(bounds.top(), desktop.bottom() + 1 - bounds.height())));
    if (bounds != dialog.geometry())
        dialog.setGeometry(bounds);
}

class CDialogFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* dialog = qobject_cast<QDialog*>(receiver);
        if (dialog && dialog->isWindow() && dialog->windowState() == Qt::WindowNoState &&
            !dialog->inherits("TBaseForm"))
            FitOnDesktop(*dialog);
        return false;
    }
};

} // namespace

void KeepStandardDialogsOnScreen()
{
    static QPointer<CDialogFit> fit;
    if (fit)
        return;
    fit = new CDialogFit(qApp);
    qApp->installEventFilter(fit);
}
