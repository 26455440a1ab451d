#include "app/shell/Program.h"
#include "platform/ui/Guard.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    CProgram program;
    bool started = false;
    RunGuarded([&] { started = program.Start(); });
    return started ? QApplication::exec() : EXIT_FAILURE;
}
