/*
 * Drives TfsScript as a host program would: it registers functions, classes and hooks, compiles a
 * text, then calls routines or evaluates expressions against the state that compilation left.
 * Globals and added functions carry over from step to step within a test, so the order of steps
 * matters, above all where a function that compiled code calls is removed or replaced. Calculate
 * and CallFunction serve where a result or an exception is wanted, while Evaluate hands back an
 * error message as its value.
 */
#include "platform/script/Module.h"
#include "platform/script/Script.h"
#include "support/main/Testing.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

namespace {

// Makes a handler that ignores its arguments and gives the same value at each call; the value is
// captured by copy, as the handler outlives the argument.
TfsCallMethodEvent Giving(Variant value)
{
    return [value](const QString&, TfsMethodHelper&) { return value; };
}

// A failed ASSERT_TRUE returns from this helper alone, so the calling test goes on with a script
// that did not compile.
void Compile(TfsScript& script, const QString& text)
{
    script.Lines = text;
    ASSERT_TRUE(script.Compile()) << script.ErrorMsg;
}

struct CBox : TfsObject {
    QString ClassName() const override { return "TBox"; }
    int Width = 0;
};

struct CLabel : CBox {
    QString ClassName() const override { return "TLabel"; }
    QString Text;
    CBox Frame;
};

// TLabel descends from TBox, so Width and Grow work on labels too. The accessors cast
// unconditionally and rely on being given an object of their own class or a descendant.
void AddBoxClasses(TfsScript& script)
{
    script.AddEnum("TAlign", {"alLeft", "alRight"});
    TfsClassVariable& box = script.AddClass("TBox");
    box.AddProperty(
        "Width", "Integer", [](TfsObject& self) { return static_cast<CBox&>(self).Width; },
        [](TfsObject& self, const Variant& value) { static_cast<CBox&>(self).Width = value.ToInt(); });
    box.AddMethod("procedure Grow(By: Integer = 1)", [](const QString&, TfsMethodHelper& caller) {
        static_cast<CBox*>(caller.Instance)->Width += caller[0].ToInt();
        return Variant();
    });
    TfsClassVariable& label = script.AddClass("TLabel", "TBox");
    label.AddProperty(
        "Text", "String", [](TfsObject& self) { return static_cast<CLabel&>(self).Text; },
        [](TfsObject& self, const Variant& value) { static_cast<CLabel&>(self).Text = value.ToString(); });
    label.AddProperty("Frame", "TBox", [](TfsObject& self) { return static_cast<CLabel&>(self).Frame.ToVariant(); });
}

} // namespace

TEST(ScriptEngine, KeepsGlobalsBetweenCallsAndSurvivesErrors)
{
    TfsScript script;
    Compile(script, "var Count: Integer = 10; function Next(Step: Integer = 1): Integer;\n"
                    "begin Count := Count + 10 div Step; Result := Count end; begin end.\n begin end.");
    EXPECT_EQ(script.Find("count")->GetValue(), Variant(10));
    // Reading the function's value calls it with the default Step: 10 + 10 div 1 = 20. The next
    // call converts "5" and adds 10 div 5 to reach 22.
    EXPECT_EQ(script.Find("next")->GetValue(), Variant(20));
    EXPECT_EQ(script.CallFunction("Next", {"5"}), Variant(22));

    // The division fails before Count is assigned, so Count is still 22 and gives 23 below. The
    // position is that of the statement in the compiled text.
    EXPECT_EQ(script.Evaluate("Next(0)").ToString(), "Division by zero (line 2, column 7)");
    EXPECT_TRUE(script.EvaluteRiseError);
    EXPECT_EQ(script.ErrorPos, "2:7");
    EXPECT_EQ(script.Evaluate("Count 1").ToString(), "Unexpected \"1\" (line 1, column 7)");
    EXPECT_EQ(script.Evaluate("Count + 1"), Variant(23));
    EXPECT_FALSE(script.EvaluteRiseError);
    EXPECT_TRUE(script.Evaluate(" \n").IsNull());

    script.Lines = "var Other: Integer; begin ? end.";
    EXPECT_FALSE(script.Compile());
    EXPECT_EQ(script.GetCount(), 0);
    script.Lines = "var Сума: Integer; begin end.";
    EXPECT_FALSE(script.Compile()) << "needs ExtendedCharset";
}

TEST(ScriptEngine, HandlersSeeValuesAsTheyAreAndStopTheScript)
{
    TfsScript script;
    std::vector<Variant> seen;
    // Declared types do not convert what passes through a handler: Val arrives as the text "x"
    // though declared Extended, and "text" comes back from an Integer function.
    script.AddMethod("function Probe(Val: Extended, N:Integer = -1; Sep: Char='|'): Integer",
                     [&](const QString& name, TfsMethodHelper& caller) {
                         seen = {name, caller[0], caller[1], caller[2]};
                         return Variant("text");
                     });
    EXPECT_EQ(script.Calculate("probe('x')"), Variant("text"));
    EXPECT_EQ(seen, (std::vector<Variant>{"PROBE", "x", -1, "|"}));
    const TfsCallable& probe = *script.FindFunction("Probe");
    EXPECT_EQ(probe.GetNumberOfRequiredParams(), 1);
    EXPECT_EQ(probe.GetParams()[1].Type.Name, "Integer");

    script.AddMethod("procedure Fail",
                     [](const QString&, TfsMethodHelper&) -> Variant { throw EReadError("No luck"); });
    Compile(script, "begin\n Fail end.");
    EXPECT_THROW(script.Execute(), EReadError);
    EXPECT_EQ(script.ErrorMsg, "No luck");
    EXPECT_EQ(script.GetErrorWithPosition(), "No luck (line 2, column 2)");
}

TEST(ScriptEngine, IsReentrant)
{
    TfsScript script;
    script.AddMethod("function Eval(Text: String): Variant",
                     [&](const QString&, TfsMethodHelper& caller) { return script.Calculate(caller[0].ToString()); });
    script.AddMethod("function Wipe: Integer", [&](const QString&, TfsMethodHelper&) { return script.Clear(), 1; });
    // F keeps its own variable at each nested level: F(4) adds 1, 2, 3 and 4 to the 0 that F(0)
    // leaves as its result, giving 10.
    Compile(script, "var G: Integer = 5; function F(n: Integer): Integer; var Own: Integer; begin Own := n;"
                    " if n > 0 then Result := Eval('F(' + String(n - 1) + ')') + Own end;"
                    " function Endless: Integer; begin Result := Eval('Endless') end;"
                    " function Last: Integer; begin Result := Wipe + G + F(0) end; begin end.");
    EXPECT_EQ(script.Calculate("F(4)"), Variant(10));
    // Endless recursion ends in an error, and its position is added once rather than by each level
    // it passes.
    EXPECT_EQ(script.Evaluate("Endless").ToString().count("(line"), 1);
    // Wipe clears the script while Last is running, yet the code and the global in use must last
    // until the call ends: 1 + 5 + 0.
    EXPECT_EQ(script.Calculate("Last"), Variant(6));
}

TEST(ScriptEngine, FunctionsComeAndGoUnderCompiledCode)
{
    struct CModule : TfsRTTIModule {
        explicit CModule(TfsScript& script) : TfsRTTIModule(script)
        {
            Script.AddMethod("function Two: Integer", Giving(2));
        }
    };
    RegisterRTTIModule<CModule>("test");
    TfsScript script;
    script.AddRTTI();
    // AddRTTI has already taken the module's function in, so Two stays callable; without this call
    // the local type would remain registered after the test.
    UnregisterRTTIModule("test");

    script.AddMethod("function Source: Integer", Giving(1));
    Compile(script, "function F: Integer; begin Result := Source + Two end; begin end.");
    // Compiled code finds a replacement by name: F fails while Source is absent, then gives 5 + 2
    // without being compiled again.
    script.Remove(script.FindLocal("source"));
    EXPECT_TRUE(script.Evaluate("F").ToString().startsWith("Function \"Source\" is no longer available"));
    script.AddMethod("function Source: Integer", Giving(5));
    EXPECT_EQ(script.Evaluate("F"), Variant(7));

    script.Clear();
    EXPECT_FALSE(script.Find("F") || script.Find("Source") || script.FindLocal("Two"));
    // Clear drops what the script itself declared or was given, but not the functions from
    // AddRTTI: 2 + 1.
    EXPECT_EQ(script.Evaluate("Two + Length('a')"), Variant(3));
}

TEST(ScriptEngine, StandardFunctionsComputedInLineGoAsOthersDo)
{
    TfsScript script;
    script.AddRTTI();
    Compile(script, "function G(s: String): String; var n: Integer; begin n := Length(s) + 1;"
                    " s := s + IntToStr(n); Result := s end; begin end.");
    EXPECT_EQ(script.Evaluate("G('ab')").ToString(), "ab3");
    script.Remove(script.Find("Length"));
    EXPECT_TRUE(script.Evaluate("G('ab')").ToString().startsWith("Function \"Length\" is no longer available"));
    script.AddMethod("function Length(S: Variant): Integer", Giving(10));
    script.Remove(script.Find("IntToStr"));
    script.AddMethod("function IntToStr(I: Integer): String", Giving("#"));
    EXPECT_EQ(script.Evaluate("G('ab')").ToString(), "ab#");

    // With only IntToStr replaced by now, u goes through "ABC", "BC", "BCa#" and "bca#"; k is 2
    // but shows as "#".
    Compile(script, "function H(s: String): String; var u: String; k: Integer; begin u := UpperCase(s) + '';"
                    " k := Pos('B', u); u := Copy(u, 2, 9); u := u + Copy(s, 1, 1) + IntToStr(k); u := LowerCase(u);"
                    " Result := u end; begin end.");
    EXPECT_EQ(script.Evaluate("H('abc')").ToString(), "bca#");
    for (const char* name : {"Copy", "Pos", "UpperCase", "LowerCase"})
        script.Remove(script.Find(name));
    EXPECT_TRUE(script.Evaluate("H('abc')").ToString().startsWith("Function \"UpperCase\" is no longer available"));
    script.AddMethod("function UpperCase(S: String): String", Giving("XY"));
    script.AddMethod("function Pos(SubStr, S: String; From: Integer = 1): Integer", Giving(7));
    script.AddMethod("function Copy(S: String; From: Integer; Count: Integer = 1): String", Giving("c"));
    script.AddMethod("function LowerCase(S: String): String", Giving("l"));
    EXPECT_EQ(script.Evaluate("H('abc')").ToString(), "l");
    Compile(script, "function H(s: String): String; var u: String; begin u := s + '!'; u := LowerCase(u);"
                    " Result := u + Copy(s, 1, 1) + IntToStr(Pos('a', s)) end; begin end.");
    EXPECT_EQ(script.Evaluate("H('abc')").ToString(), "lc#");
}

TEST(ScriptEngine, ShowsObjectsOfRegisteredClasses)
{
    TfsScript script;
    AddBoxClasses(script);
    auto label = std::make_unique<CLabel>();
    script.AddObject("Title", *label);
    // Names inside the with are sought in Frame first, then in Title. Width := alRight sets the
    // frame's width to 1 and Grow makes it 2, while Text, which TBox lacks, is the label's. The
    // label's own width goes from 0 to 7 through Kept, then to 8 by Inc.
    Compile(script, "var Kept: Variant; procedure OnPrint(Sender: TBox); begin"
                    " if Sender is TLabel then TLabel(Sender).Text := 'a'; Kept := Sender;"
                    " with Title, Frame do begin Width := alRight; Grow; Text := Text + 'b' end;"
                    " Kept.Grow(7); Inc(Title.Width) end; begin end.");
    script.CallFunction("OnPrint", {label->ToVariant()});
    EXPECT_EQ(label->Text, "ab");
    EXPECT_EQ(label->Width, 8);
    EXPECT_EQ(label->Frame.Width, 2);

    EXPECT_EQ(script.Evaluate("Title.Height").ToString(), "Unknown identifier \"TLabel.Height\" (line 1, column 7)");
    EXPECT_EQ(script.Evaluate("TLabel(Title.Frame).Text").ToString(), "Unknown identifier \"TBox.Text\"");
    EXPECT_EQ(script.Evaluate("[Kept = Title, Kept = nil]"), Variant::MakeArray({true, false}));
    label.reset();
    EXPECT_EQ(script.Evaluate("Kept = nil"), Variant(true));
    EXPECT_EQ(script.Evaluate("Kept.Width").ToString(), "The value is not an object");
}

TEST(ScriptEngine, HooksNameValuesAndBreakOffALoop)
{
    TfsScript script;
    script.AddMethod("function Get(Name: String): Variant", Giving(4));
    // A name this hook accepts is read through the script's Get function, here giving 4 + 1; a
    // refused name raises.
    script.OnUnknownName = [](const QString& name) { return name == "copies"; };
    EXPECT_EQ(script.Calculate("copies + 1"), Variant(5));
    EXPECT_THROW(script.Calculate("pages"), EScriptError);

    int lines = 0;
    // Throws from the 101st call on. The script's own try and except must not catch EAbort, or the
    // loop would never end.
    script.OnRunLine = [&](TfsPosition) {
        if (++lines > 100)
            throw EAbort();
    };
    Compile(script, "begin while True do try repeat until False except end end.");
    EXPECT_THROW(script.Execute(), EAbort);
}

TEST(ScriptEngine, ReadsCExpressionsOverAParent)
{
    TfsScript parent;
    Compile(parent,
            "var Rate: Integer = 3; function Twice(n: Variant): Variant; begin Result := n * 2 end; begin end.");
    // Operators bind as in C, so 1 << 2 + 1 is 1 << 3, but 7/2 keeps its fraction.
    const std::pair<QString, Variant> cases[] = {
        {"2+3*4", 14},
        {"7/2", 3.5},
        {"7 % 4 + 0x10 + .5 /* c */", 19.5},
        {"1 | 2 & 2 == 2", true},
        {"5 && 2 && !0", true},
        {"Rate > 2 ? Twice(Rate) : 0", 6},
        {"1 << 2 + 1", 8},
        {"\"a\\n\" + 'b'", "a\nb"},
        {"2+", Unassigned()},
        {"1 = 1", Unassigned()},
    };
    // A formula that does not compile gives an empty Variant, matching Unassigned() in the table.
    // The parent is Pascal, yet the C script reads its Rate and calls its Twice.
    for (const auto& [formula, expected] : cases) {
        TfsScript script;
        script.Parent = &parent;
        script.SyntaxType = TfsSyntax::C;
        script.Lines = "Variant Calc() { return " + formula + "; } {}";
        EXPECT_EQ(script.Compile() ? script.CallFunction("Calc") : Variant(), expected) << formula;
    }
}

TEST(ScriptEngine, AsksTheOperator)
{
    TfsScript script;
    script.AddRTTI();
    QTimer answerer;
    // Calculate does not return while a message box is open, so the timer has to be running
    // beforehand and clicks from within the dialog's event loop. With no box active the cast gives
    // null and nothing happens.
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->findChild<QAbstractButton*>(box->text() == "Далі?" ? "BtnNo" : "BtnOk")->click();
    });
    answerer.start(5);
    EXPECT_EQ(script.Calculate("MessageDlg('Далі?', mtConfirmation, [mbYes, mbNo], 0) = mrNo"), Variant(true));
    EXPECT_TRUE(script.Calculate("ShowMessage('Готово')").IsEmpty());
}
