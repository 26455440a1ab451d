#include "platform/script/Script.h"
#include "support/Benchmark.h"

#include <QCoreApplication>
#include <QProcess>

/// A loop of arithmetic, calls and text building, against the same in Python. Python is started once, before the
/// timing, and runs the loop in a function, where its variables are fastest.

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

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QProcess python;
    python.start("/usr/bin/python3", {"-c", PythonText});

    QString ourAnswer, theirAnswer;
    const auto ours = [&] {
        TfsScript script;
        script.AddRTTI();
        script.Lines = PascalText;
        ourAnswer = script.Compile() ? script.CallFunction("Run", {Steps}).ToString() : script.ErrorMsg;
    };
    const auto reference = [&] {
        python.write(QByteArray::number(Steps) + '\n');
        while (!python.canReadLine() && python.waitForReadyRead()) {
        }
        theirAnswer = python.readLine().trimmed();
    };
    const int status = CompareTimes("script", 1.0, ours, reference);
    python.closeWriteChannel();
    python.waitForFinished();
    if (ourAnswer == theirAnswer)
        return status;
    qCritical("The answers differ: %s against %s", qPrintable(ourAnswer), qPrintable(theirAnswer));
    return 1;
}
