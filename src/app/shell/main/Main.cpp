#include "app/shell/Program.h"
#include "platform/ui/FontDatabaseLoader.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <csignal>

int main(int argc, char** argv)
{
    // A file that outgrows its size limit is a write error to report, not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const CFontConfigLoader fontConfig;
    const QApplication application(argc, argv);
    CProgram program;
    bool started = false;
    RunGuarded([&] { started = program.Start(); });
    return started ? QApplication::exec() : EXIT_FAILURE;
}
