#include "platform/script/Script.h"
#include "support/Benchmark.h"

#include <QCoreApplication>
#include <QProcess>

/// A loop of arithmetic, calls and text building, against the same in Python and in Lua. Each is started once,
/// before the timing, and runs the loop in a function, where its variables are fastest.

namespace {

constexpr int Steps = 1'000'000;

const char* const PascalText = R"(
function Mix(a, b: Integer): Integer;
begin
  Result := (a * 31 + b) mod 1000003
end;

function Run(steps: Integer): String;
var i, hash, letters: Integer; mean: Extended; line: String;
begin
  for i := 1 to steps do
  begin
    hash := Mix(hash, i);
    mean := mean + hash / steps;
    if hash mod 3 = 0 then
      line := line + IntToStr(hash) + ';';
    if Length(line) > 200 then
    begin
      letters := letters + Length(line);
      line := ''
    end
  end;
  Result := IntToStr(hash) + ' ' + IntToStr(letters) + ' ' + IntToStr(Trunc(mean))
end;

begin end.
)";

const char* const PythonText = R"(
import sys

def mix(a, b):
    return (a * 31 + b) % 1000003

def run(steps):
    hash = letters = 0
    mean = 0.0
    line = ''
    for i in range(1, steps + 1):
        hash = mix(hash, i)
        mean = mean + hash / steps
        if hash % 3 == 0:
            line += str(hash) + ';'
        if len(line) > 200:
            letters = letters + len(line)
            line = ''
    return f'{hash} {letters} {int(mean)}'

for request in sys.stdin:
    print(run(int(request)), flush=True)
)";

const char* const LuaText = R"(
local function mix(a, b)
  return (a * 31 + b) % 1000003
end

local function run(steps)
  local hash, letters, mean, line = 0, 0, 0.0, ''
  for i = 1, steps do
    hash = mix(hash, i)
    mean = mean + hash / steps
    if hash % 3 == 0 then
      line = line .. hash .. ';'
    end
    if #line > 200 then
      letters = letters + #line
      line = ''
    end
  end
  return string.format('%d %d %d', hash, letters, math.floor(mean))
end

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
    CInterpreter python("/usr/bin/python3", {"-c", PythonText});
    CInterpreter lua("lua5.4", {"-e", LuaText});

    QString ourAnswer;
    const auto ours = [&] {
        TfsScript script;
        script.AddRTTI();
        script.Lines = PascalText;
        ourAnswer = script.Compile() ? script.CallFunction("Run", {Steps}).ToString() : script.ErrorMsg;
    };
    const int status =
        CompareTimes("script", ours, {{"", 0.60, [&] { python.Ask(Steps); }}, {"lua", 0.80, [&] { lua.Ask(Steps); }}});
    for (const CInterpreter* reference : {&python, &lua})
        if (reference->Answer != ourAnswer) {
            qCritical("The answers differ: %s against %s", qPrintable(ourAnswer), qPrintable(reference->Answer));
            return 1;
        }
    return status;
}
