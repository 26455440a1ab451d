// Starts as the program does, and prints "painted" once the login dialog has been painted.

#include "app/shell/Program.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

class CLoginPaintWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window()->objectName() == "LoginForm") {
                // The paint event is delivered before the widget draws: report once it has.
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        std::puts("painted");
                        std::fflush(stdout);
                        std::_Exit(EXIT_SUCCESS);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CLoginPaintWatch watch;
    application.installEventFilter(&watch);
    CProgram program;
    bool started = false;
    RunGuarded([&] { started = program.Start(); });
    return started ? QApplication::exec() : EXIT_FAILURE;
}
