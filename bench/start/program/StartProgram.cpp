// Starts as the program does, and prints "painted" once the login dialog has been painted.

#include "../Painted.h"
#include "app/shell/Program.h"
#include "platform/ui/FontDatabaseLoader.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QWidget>

namespace {

// Watches the events of the whole application, since the login form is created inside the program
// and cannot be subclassed here. A painted child counts too, because its window() is the form.
class CLoginPaintWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window()->objectName() == "LoginForm") {
                ReportPaintedAndExit();
            }
        }
        // Lets the event go on to its widget; the queued report runs only after that painting.
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const CFontConfigLoader fontConfig;
    QApplication application(argc, argv);
    CLoginPaintWatch watch;
    // Installed before Start(), so a form painted during it is noticed.
    application.installEventFilter(&watch);
    CProgram program;
    bool started = false;
    RunGuarded([&] { started = program.Start(); });
    return started ? QApplication::exec() : EXIT_FAILURE;
}
