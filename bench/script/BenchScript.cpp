#include "Workload.h"
#include "platform/script/Script.h"
#include "support/Benchmark.h"

#include <QCoreApplication>
#include <QProcess>

/// Scripts of several shapes against the same algorithms in Python and in Lua. Each interpreter is started once,
/// before the timing, and runs the work in a function, where its variables are fastest; ours compiles the script
/// each time.

namespace {

const char* const PythonDriver = R"(
import sys

for request in sys.stdin:
    print(run(int(request)), flush=True)
)";

const char* const LuaDriver = R"(
for request in io.lines() do
  io.write(run(tonumber(request)), '\n')
  io.flush()
end
)";

/// A reference interpreter that answers each request line with one line.
class CInterpreter {
public:
    CInterpreter(const QString& program, const QStringList& arguments) { Process.start(program, arguments); }
    ~CInterpreter()
    {
        Process.closeWriteChannel();
        Process.waitForFinished();
    }
    void Ask(int steps)
    {
        Process.write(QByteArray::number(steps) + '\n');
        while (!Process.canReadLine() && Process.waitForReadyRead()) {
        }
        Answer = Process.readLine().trimmed();
    }
    QString Answer;

private:
    QProcess Process;
};

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QString name = argc > 1 ? argv[1] : "script";
    const CWorkload* workload = nullptr;
    for (const CWorkload* candidate : {&LoopWorkload, &TextWorkload, &CallsWorkload})
        if (name == candidate->Name)
            workload = candidate;
    if (!workload) {
        qCritical("No such benchmark: %s", qPrintable(name));
        return 1;
    }

    KeepToOneProcessor();
    CInterpreter python("/usr/bin/python3", {"-c", QString(workload->Python) + PythonDriver});
    CInterpreter lua("lua5.4", {"-e", QString(workload->Lua) + LuaDriver});
    const int steps = workload->Steps;
    QString ourAnswer;
    const auto ours = [&] {
        TfsScript script;
        script.AddRTTI();
        script.Lines = workload->Pascal;
        ourAnswer = script.Compile() ? script.CallFunction("Run", {steps}).ToString() : script.ErrorMsg;
    };
    const int status = CompareTimes(workload->Name, ours,
                                    {{"", workload->PythonLimit, [&] { python.Ask(steps); }},
                                     {"lua", workload->LuaLimit, [&] { lua.Ask(steps); }}});
    for (const CInterpreter* reference : {&python, &lua})
        if (reference->Answer != ourAnswer) {
            qCritical("The answers differ: %s against %s", qPrintable(ourAnswer), qPrintable(reference->Answer));
            return 1;
        }
    return status;
}
