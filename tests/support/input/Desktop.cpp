#include "support/input/Desktop.h"

#include "support/input/Input.h"

namespace {

void Send(const QStringList& command)
{
    OutputOf("xdotool", command);
    // The server answers only after it has sent the events that came before.
    QGuiApplication::sync();
    Idle();
}

/// A window's place and size, its parent and the frame that the window manager announced for it, as xwininfo and
/// xprop tell them.
struct CServerWindow {
    QRect Bounds;
    QString Parent;
    std::optional<QMargins> Extents;
};

CServerWindow ServerWindow(const QString& id)
{
    CServerWindow window;
    int x = 0, y = 0, width = 0, height = 0;
    for (const QString& line : QString::fromUtf8(OutputOf("xwininfo", {"-id", id})).split('\n')) {
        const QString value = line.section(':', 1).trimmed();
        if (line.contains("Absolute upper-left X:"))
            x = value.toInt();
        else if (line.contains("Absolute upper-left Y:"))
            y = value.toInt();
        else if (line.trimmed().startsWith("Width:"))
            width = value.toInt();
        else if (line.trimmed().startsWith("Height:"))
            height = value.toInt();
    }
    window.Bounds = QRect(x, y, width, height);
    for (const QString& line : QString::fromUtf8(OutputOf("xwininfo", {"-tree", "-id", id})).split('\n')) {
        if (line.contains("Parent window id:"))
            window.Parent = line.section(':', 1).trimmed().section(' ', 0, 0);
    }
    // "_NET_FRAME_EXTENTS = 1, 1, 20, 5": left, right, top and bottom.
    const QString extents =
        QString::fromUtf8(OutputOf("xprop", {"-id", id, "-notype", "_NET_FRAME_EXTENTS"})).section('=', 1);
    if (const QStringList values = extents.split(',', Qt::SkipEmptyParts); values.size() == 4)
        window.Extents = QMargins(values[0].toInt(), values[2].toInt(), values[1].toInt(), values[3].toInt());
    return window;
}

/// The window that the window manager holds active; none before it has made any window active, when the root window
/// has no such property yet and xdotool fails.
WId ActiveOnScreen()
{
    const CProgramResult result = RunProgram("xdotool", {"getactivewindow"});
    return result.ExitCode == 0 ? result.Output.trimmed().toULongLong() : 0;
}

} // namespace

void MovePointer(const QWidget* widget, QPoint point)
{
    const QPoint global = widget->mapToGlobal(point);
    Send({"mousemove", QString::number(global.x()), QString::number(global.y())});
}

void PressButton()
{
    Send({"mousedown", "1"});
}

void ReleaseButton()
{
    Send({"mouseup", "1"});
}

void ClickOnScreen(const QWidget* widget)
{
    ClickOnScreen(widget, widget->rect().center());
}

void ClickOnScreen(const QWidget* widget, QPoint point)
{
    MovePointer(widget, point);
    Send({"click", "1"});
}

void PressOnScreen(const QStringList& keys)
{
    for (const QString& key : keys)
        Send({"key", key});
}

void ExpectActiveOnScreen(const QWidget* window)
{
    const WId id = window->window()->winId();
    EXPECT_TRUE(WaitUntil([&] { return ActiveOnScreen() == id; }))
        << window->window()->objectName().toStdString() << " is not the window manager's active window";
}

std::optional<CServerFrame> ServerFrameOf(const QWidget& window)
{
    const CServerWindow client = ServerWindow(QString::number(window.window()->winId()));
    // Until the window manager has done what the program last asked, the server shows an older place.
    const QRect asked = window.window()->geometry();
    const qreal ratio = window.devicePixelRatio();
    const QRect inPixels(QPoint(qRound(asked.x() * ratio), qRound(asked.y() * ratio)), asked.size() * ratio);
    if (!client.Extents || client.Parent.isEmpty() || client.Bounds != inPixels)
        return std::nullopt;
    const QRect frame = ServerWindow(client.Parent).Bounds;
    if (frame != client.Bounds.marginsAdded(*client.Extents))
        return std::nullopt;
    return CServerFrame{frame, *client.Extents};
}
