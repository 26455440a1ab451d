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
    EXPECT_TRUE(WaitUntil([&] { return OutputOf("xdotool", {"getactivewindow"}).trimmed().toULongLong() == id; }))
        << window->window()->objectName().toStdString() << " is not the window manager's active window";
}
