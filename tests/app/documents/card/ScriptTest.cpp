/*
 * Checks how CDocumentScript answers names and calls: first from the script text in the draft,
 * then from the draft's own document. The fixture ties one Script to one Draft, and the tests
 * change the draft between calls to show that nothing stale is used. Results and raised messages
 * are turned into text alike, so one table can hold both. Values the script writes into the
 * document are caught by OnWriteBack and collected in WrittenBack.
 */
#include "app/documents/card/DocumentScript.h"
#include "platform/runtime/Variant.h"
#include "support/appdata/AppData.h"
#include "support/drafts/Drafts.h"

namespace {

const QString Declarations = "var Counter: Integer = 41;\r\n"
                             "function Twice(n: Integer = 2): Integer; begin Result := n * 2; end;\r\n"
                             "function Half(x: Double): Double; begin Result := x / 2; end;\r\n"
                             "function Joined(a: String; b: Boolean = True): String; begin Result := a + '!'; end;\r\n"
                             "function Count: Integer; begin Counter := Counter + 1; Result := Counter; end;\r\n"
                             "function IsNullArg(v: Variant): Boolean; begin Result := VarIsNull(v); end;\r\n"
                             "function Broken: Integer; begin RaiseException('зламано'); end;\r\n"
                             "function SetPrice(p: Double): Integer; begin set_dc_value('DC_PRICE', p); end;\r\n";

class DocumentScript : public testing::Test {
protected:
    DocumentScript()
    {
        Draft.GlobalDocScript = Declarations;
        // The callback may use WrittenBack although that member is declared last, because the
        // constructor's body runs after all members exist.
        Script.OnWriteBack = [this](const QString& name, const Variant& value) {
            WrittenBack << name + "=" + value.ToString();
            return true;
        };
    }

    QString Evaluated(const QString& name)
    {
        return Describe([&] { return Script.EvalScriptVariable(name); });
    }
    QString Called(const QString& name, const Variant& args)
    {
        return Describe([&] { return Script.CallScriptFunction(name, args); });
    }

    /// The value, or the message of what it raised.
    static QString Describe(const std::function<Variant()>& compute)
    {
        try {
            const Variant value = compute();
            // An unknown name yields an empty Variant. It gets a text of its own here, so that it
            // can't be mistaken for an empty string.
            return value.IsEmpty() ? "<unassigned>" : value.ToString();
        } catch (const Exception& error) {
            return MessageOf(error);
        }
    }

    CAppData Data;
    // Script is built from Draft, so Draft has to be declared before it.
    CDocumentDraft Draft = NewContract();
    CDocumentScript Script{Draft};
    QStringList WrittenBack;
};

Variant Args(std::vector<Variant> items)
{
    return Variant::MakeArray(std::move(items));
}

} // namespace

TEST_F(DocumentScript, AnswersFromTheScriptThenFromTheDocument)
{
    Draft.dbDocument.dc_number = "А-7";
    // A function is answered like a variable if it can run without arguments: Twice takes its
    // default 2 and gives 4, while Half has no default and is refused.
    const std::pair<QString, QString> cases[] = {
        {"Counter", "41"},
        {"Twice", "4"},
        {"dc_number", "А-7"},
        {"nobody_knows_this", "<unassigned>"},
        {"Half", "Недостатньо параметрів для обчислення змінної Half"},
        {"Broken", "Помилка при обчисленні змінної Broken:\nзламано"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Evaluated(name), expected) << name;
    Draft.dbDocument.dc_number = "Б-8";
    EXPECT_EQ(Evaluated("dc_number"), "Б-8") << "every lookup sees the draft as it is now";
}

TEST_F(DocumentScript, ChecksTheArgumentsOfAFunctionBeforeItRuns)
{
    // An empty Variant means no arguments, whereas Null() is one argument whose value is null. A
    // single value needs no array. For an Integer parameter 2.0 and the text "5" are converted,
    // but 2.5 and a 64-bit integer are refused. Counter is a variable, so calling it as a function
    // finds nothing.
    const std::tuple<QString, Variant, QString> cases[] = {
        {"Count", Variant(), "42"},
        {"IsNullArg", Null(), "True"},
        {"Twice", 2.0, "4"},
        {"Twice", 2.5, "Несумісні типи 'Integer','Double' в аргументі 'n' в функції Twice"},
        {"Twice", Variant(int64_t(3)), "Несумісні типи 'Integer','Unknown' в аргументі 'n' в функції Twice"},
        {"Twice", "5", "10"},
        {"Half", Args({7}), "3,5"},
        {"Joined", Args({"так", "True"}), "так!"},
        {"Joined", Args({"a", true, 3}), "Забагато параметрів для обчислення функції Joined"},
        {"Half", Variant(), "Недостатньо параметрів для обчислення функції Half"},
        {"Broken", Variant(), "Помилка при обчисленні функції Broken:\nзламано"},
        {"Counter", Variant(), "<unassigned>"},
        {"nobody_knows_this", 1, "<unassigned>"},
    };
    for (const auto& [name, args, expected] : cases)
        EXPECT_EQ(Called(name, args), expected) << name;
}

TEST_F(DocumentScript, WritesBackOnlyIntoAContract)
{
    Called("SetPrice", 12.5);
    // The script wrote 'DC_PRICE', but the callback gets the name in lower case, and the number
    // prints with a decimal comma.
    EXPECT_EQ(WrittenBack, QStringList{"dc_price=12,5"});

    Draft = NewAgreement(Store(NewContract()).dc_id, "1");
    WrittenBack.clear();
    Called("SetPrice", 12.5);
    EXPECT_TRUE(WrittenBack.isEmpty());
    Script.ScriptWriteBackLocked = true;
    Draft = NewContract();
    Called("SetPrice", 1);
    EXPECT_TRUE(WrittenBack.isEmpty());
}

TEST_F(DocumentScript, TellsTheScriptWhetherADocumentIsBeingCreated)
{
    // An addition does not count as creating a document, although its mode is one of the DEM_New
    // ones.
    const std::pair<DocumentEditMode, QString> cases[] = {
        {DEM_New, "True"},           {DEM_New_Project, "True"}, {DEM_New_From_Project, "True"},
        {DEM_New_Addition, "False"}, {DEM_Edit, "False"},
    };
    for (const auto& [mode, expected] : cases) {
        Draft.EditMode = mode;
        EXPECT_EQ(Evaluated("is_creating_doc"), expected) << mode;
    }
}

TEST_F(DocumentScript, ATextThatDoesNotCompileRaisesOnce)
{
    Draft.GlobalDocScript = "function Bad: Integer; begin Result := ; end;";
    // The call after << runs only when the check fails, so it does not use up the single raise
    // that this test is about.
    EXPECT_TRUE(Evaluated("Bad").contains("\nPosition:")) << Evaluated("Bad");
    Draft.dbDocument.dc_number = "В-9";
    EXPECT_EQ(Evaluated("dc_number"), "В-9") << "the same text is not compiled again, and the document still answers";
    // A changed text is compiled anew, so an earlier failure does not stick to the script.
    Draft.GlobalDocScript = Declarations;
    EXPECT_EQ(Evaluated("Twice"), "4");
}
