#include "platform/script/Script.h"
#include "platform/script/run/Nodes.h"

namespace {

constexpr int StatementsAllowed = 60;

/// What the scripts have given to `Get` and `Put` in this run.
QStringList seen;

void Note(const Variant& value)
{
    try {
        seen << QString::number(value.Type()) + ':' + (value.IsArray() ? QString() : value.ToString());
    } catch (const Exception& error) {
        seen << MessageOf(error);
    }
}

TfsScript& Library()
{
    static TfsScript library;
    if (library.GetCount() == 0) {
        library.AddRTTI();
        // Nobody is there to close a message box, and the clock would tell the two ways of running apart.
        for (const char* name : {"ShowMessage", "MessageDlg", "Date", "Time", "Now"})
            library.Remove(library.Find(name));
        library.AddMethod("function Get(Name: String): Variant", [](const QString&, TfsMethodHelper& caller) {
            Note(caller[0]);
            return caller[0];
        });
        library.AddMethod("procedure Put(Value: Variant)", [](const QString&, TfsMethodHelper& caller) {
            Note(caller[0]);
            return Variant();
        });
    }
    return library;
}

/// Runs the compiled program; what came of it.
QString Outcome(TfsScript& script)
{
    try {
        script.Execute();
        return script.ErrorMsg;
    } catch (const EAbort&) {
        return "stopped";
    } catch (const Exception& error) {
        return MessageOf(error);
    }
}

/// Stops a run after the statements allowed.
void Watch(TfsScript& script)
{
    script.OnRunLine = [statements = 0](TfsPosition) mutable {
        if (++statements > StatementsAllowed)
            throw EAbort();
    };
}

/// Compiles the text, runs it for a while, and reads it as an expression too; gives what came of each.
QString Try(const QString& text, TfsSyntax syntax)
{
    TfsScript script;
    script.Parent = &Library();
    script.ExtendedCharset = true;
    script.SyntaxType = syntax;
    Watch(script);
    script.Lines = text;
    bool compiled = false;
    QString outcome;
    try {
        compiled = script.Compile();
        outcome = compiled ? Outcome(script) : script.ErrorMsg;
    } catch (const Exception& error) {
        outcome = MessageOf(error);
    }
    // A program that ends within the statements allowed ends as well without a handler of each statement, which
    // turns off the paths that compute functions as numbers; so it runs again without one.
    if (compiled && outcome != "stopped") {
        script.OnRunLine = nullptr;
        outcome += '|' + Outcome(script);
        Watch(script);
    }
    try {
        const Variant value = script.Evaluate(text);
        outcome += '|' + QString::number(value.Type()) + '|' + (value.IsArray() ? QString() : value.ToString());
    } catch (const EAbort&) {
        outcome += "|stopped";
    } catch (const Exception& error) {
        outcome += '|' + MessageOf(error);
    }
    return outcome + '|' + std::exchange(seen, {}).join(' ');
}

/// The fast nodes must give what the plain ones give.
void TryBothWays(const QString& text, TfsSyntax syntax)
{
    script::BuildsFastNodes = false;
    const QString plain = Try(text, syntax);
    script::BuildsFastNodes = true;
    if (Try(text, syntax) != plain)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), size);
    TryBothWays(text, TfsSyntax::Pascal);
    TryBothWays(text, TfsSyntax::C);
    return 0;
}
