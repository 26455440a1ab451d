#include "platform/script/Script.h"

namespace {

constexpr int StatementsAllowed = 60;

TfsScript& Library()
{
    static TfsScript library;
    if (library.GetCount() == 0) {
        library.AddRTTI();
        // Nobody is there to close a message box.
        library.Remove(library.Find("ShowMessage"));
        library.Remove(library.Find("MessageDlg"));
        library.AddMethod("function Get(Name: String): Variant",
                          [](const QString&, TfsMethodHelper& caller) { return caller[0]; });
    }
    return library;
}

/// Compiles the text, runs it for a while, and reads it as an expression too.
void Try(const QString& text, TfsSyntax syntax)
{
    TfsScript script;
    script.Parent = &Library();
    script.ExtendedCharset = true;
    script.SyntaxType = syntax;
    script.OnRunLine = [statements = 0](TfsPosition) mutable {
        if (++statements > StatementsAllowed)
            throw EAbort();
    };
    script.Lines = text;
    try {
        if (script.Compile())
            script.Execute();
        script.Evaluate(text);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), size);
    Try(text, TfsSyntax::Pascal);
    Try(text, TfsSyntax::C);
    return 0;
}
