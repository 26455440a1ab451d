/*
 * Evaluates script expressions against chains of value processors. A processor registers its
 * functions with the script and answers their calls in CallMethod, where a variable whose name
 * looks like the call may take the function's place. The tests cover who wins along the chain,
 * which calls such a variable fits, and how evaluation copes with errors, nesting and a script
 * compiled for another processor. The two registration methods must mirror each other, which the
 * balance check verifies.
 */
#include "Evaluation.h"
#include "app/printing/document/ValueProcessorDoc.h"
#include "platform/script/Script.h"
#include "support/forms/Dialogs.h"

namespace {

/// Its functions answer with its name, unless a variable stands in for them.
class CNamedProcessor : public CValueProcessor {
public:
    explicit CNamedProcessor(QString name, CValueProcessor* parent = nullptr) : CValueProcessor(parent), FName(name) {}

    Variant CallMethod(const QString& methodName, TfsMethodHelper& caller) override
    {
        // The name arrives in capitals. This call starts a second evaluation while the first is
        // still running.
        if (methodName == "NESTED")
            return EvaluateScriptExpression("Inner", nullptr, "const Inner = 5;");
        // Empty means that no variable fits the call, and the function's own answer is given.
        const Variant preset = MatchCallVariable(methodName, caller);
        return preset.IsEmpty() ? FName : preset;
    }

    // When set, one function stays registered, which unbalances the pair below.
    bool Forgetful = false;

protected:
    void RegisterFunctions(TfsScript* script) override
    {
        AddScriptMethod(script, "Who", "function Who: String", {}, {});
        AddScriptMethod(script, "F", "function F(A, B: Variant): String", {}, {});
        AddScriptMethod(script, "Nested", "function Nested: Integer", {}, {});
    }
    void UnregisterFunctions(TfsScript* script) override
    {
        RemoveScriptMethod(script, "Who");
        RemoveScriptMethod(script, "F");
        if (!Forgetful)
            RemoveScriptMethod(script, "Nested");
    }

private:
    QString FName;
};

} // namespace

TEST(ProcessorChain, TheFarthestVariableAndTheNearestFunctionWin)
{
    CNamedProcessor far("far"), near("near", &far);
    near.SetVariable(" Report_Mode ", "export");
    // Names are trimmed and compared without case, so this replaces the value set above. The
    // script function Get does not trim, hence its unassigned result.
    near.SetVariable("report_mode", "print");
    near.SetVariable("both", 1);
    // In a script the farthest processor's value wins, so <both> is 2. GetVariable asks `near`
    // alone and gets 1.
    far.SetVariable("both", 2);
    ExpectValues({{"<REPORT_MODE>", "print"},
                  {"Get(' report_mode')", "<unassigned>"},
                  {"<both>", "2"},
                  {"<nobody>", "<unassigned>"},
                  {"Who", "near"}},
                 &near);
    EXPECT_EQ(near.GetVariable(" BOTH "), Variant(1));
}

TEST(ProcessorChain, AVariableAnswersTheCallsThatFitItsName)
{
    // A variable's name, a call, and whether the variable answers it. The number of arguments must
    // agree; an asterisk accepts any single argument, Null included, but not a missing one. Text
    // is compared with case, and a doubled quote inside it stands for one. Null differs from
    // Unassigned, -1 from True, and 1 from an array holding 1. A name with an unclosed bracket or
    // quote fits nothing.
    const std::tuple<QString, QString, bool> cases[] = {
        {"who", "Who", true},
        {"who ( )", "Who", true},
        {"whom", "Who", false},
        {"who(*)", "Who", false},
        {"f", "F(1, 2)", false},
        {"f( 1 , * )", "F(1, Null)", true},
        {"f(1, *)", "F(2, 1)", false},
        {"f(1)", "F(1, 2)", false},
        {"f(1, 2, 3)", "F(1, 2)", false},
        {"f(1, 2", "F(1, 2)", false},
        {"f(\"a,\"\"b\", NULL)", "F('a,\"b', Null)", true},
        {"f(\"abc\", NULL)", "F('abc', Unassigned)", false},
        {"f(\"Abc\", *)", "F('Abc', 1)", false},
        {"f(\"abc, *)", "F('abc', 1)", false},
        {"f(TRUE, false)", "F(True, False)", true},
        {"f(-1, *)", "F(True, 1)", false},
        {"f(1, *)", "F([1], 1)", false},
    };
    for (const auto& [variable, call, matches] : cases) {
        // A new processor for every case, so that variables of earlier cases cannot answer.
        CNamedProcessor processor("function");
        processor.SetVariable(variable, "variable");
        EXPECT_EQ(Evaluated(call, &processor), matches ? "variable" : "function") << variable << " for " << call;
    }
}

TEST(ProcessorChain, EvaluationSurvivesErrorsAndNesting)
{
    CNamedProcessor processor("own", Head());
    const QString script = "var Сума: Integer = 2; function Двічі(n: Integer): Integer;"
                           " begin Result := Nested + n * Сума end;\r\nbegin end.\r\n";
    // The position refers to the given script: the colon is missed at the semicolon, the sixth
    // character of "var a;".
    EXPECT_EQ(MessageRaisedBy([&] { EvaluateScriptExpression("1", &processor, "var a;"); }),
              TranslateMessage("Expected \"%1\"").arg(':') + ' ' +
                  TranslateMessage("(line %1, column %2)").arg(1).arg(6));
    // Nested gives 5, so the calls yield 5 + 4 * 2 = 13 and 5 + 0 = 5, together 18.
    EXPECT_EQ(EvaluateScriptExpression("Двічі(4) + Двічі(0)", &processor, script), Variant(18));
    EXPECT_EQ(Evaluated("RaiseException('Ні')"), "error: Ні");
    EXPECT_TRUE(Evaluated("Who", nullptr).startsWith("error: "));
    // With no expression the result is Null, not an error.
    EXPECT_TRUE(EvaluateScriptExpression("", nullptr, "// nothing").IsNull());
}

TEST(ProcessorChain, ACompiledScriptTakesTheProcessorOfEachEvaluation)
{
    TfsScript script;
    CNamedProcessor first("first"), second("second");
    {
        // The registration ends with this block. The script is compiled with the functions of
        // `first` and later evaluated with `second`.
        const CScriptRegistration registration(&first, &script);
        script.Lines = "function Name: String; begin Result := Who end; begin end.";
        ASSERT_TRUE(script.Compile());
    }
    // The hook must stay silent during the evaluation, yet be in place again afterwards.
    script.OnRunLine = [](TfsPosition) { ADD_FAILURE() << "the line hook ran"; };
    EXPECT_EQ(EvaluateInScript(&script, "Name", &second), Variant("second"));
    EXPECT_TRUE(script.OnRunLine);
    // Only Name is left in the script: neither the processor's functions nor anything added for
    // the evaluation remains.
    EXPECT_EQ(script.GetCount(), 1);
}

TEST(ProcessorChain, ReportsAnUnbalancedRegistration)
{
    CDialogs dialogs;
    CNamedProcessor processor("", Head());
    // Balanced, so no message is queued for this check.
    CheckProcessorRegistration(processor, "CNamedProcessor");
    processor.Forgetful = true;
    dialogs.ExpectMessage("CNamedProcessor: Непарність реєстрацій/розреєстрацій функцій в обробнику звітів!");
    CheckProcessorRegistration(processor, "CNamedProcessor");
}

TEST(ProcessorChain, AnswersForAnEmptyDocumentWithoutADatabase)
{
    // Missing numbers and dates come out as typed blanks, and texts as empty strings. The count of
    // persons is 2 even without any customer.
    ExpectValues({{"dc_id", "<no integer>"},
                  {"dc_price", "<no number>"},
                  {"dc_date", "<no date>"},
                  {"dc_qr_text", "#"},
                  {"dc_state_name + dc_cust_name + dc_person_name(0) + dc_work_kind_name", ""},
                  {"dc_exec_level + dc_edocs_count", "0"},
                  {"dc_persons_count", "2"},
                  {"dc_cust_kind", "<no integer>"},
                  {"dc_person_kind(0)", "<no integer>"},
                  {"set_dc_value('dc_price', 1)", "<unassigned>"}});
}
