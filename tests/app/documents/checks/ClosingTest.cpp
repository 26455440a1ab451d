/*
 * Checks when the document card asks before it closes without saving, and that a refusal keeps
 * what was typed. The fixture stores one contract, and Open runs the card in a given mode with an
 * answer that acts while the card is shown. The two table-driven tests cross their cases with
 * WaysOut: one types and expects the question, the other changes nothing and expects none. All
 * runs of a test share that one stored contract, so a run that saved anything would spoil the
 * following ones. The last test closes the card by a real key press.
 */
#include "CardSaving.h"
#include "support/drafts/Drafts.h"
#include "support/forms/WaysOut.h"
#include "support/input/Desktop.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Messages are looked up and counted by this exact text, so it has to match the card's wording to
// the letter.
const QString Question = "Зміни не збережено. Закрити картку без збереження?";

// Searches only the page of CustomerPages that is current, so a control of the same name on
// another page is not taken by mistake.
QWidget* CurrentPartyControl(QWidget& card, const QString& name)
{
    return Find(Find<QTabWidget>(&card, "CustomerPages")->currentWidget(), name);
}

class CardClosing : public CardSaving {
protected:
    // The kind of work is changed before LogIn, so the session starts with the parameter and its
    // script in place. The stored area of 40 gives 40 * 25 = 1000, which is the price the contract
    // already has, so running the script alone leaves the document as it was.
    CardClosing()
    {
        // The sum follows the area, so that every visit of the parameters runs a script that sets it.
        Sql("update work_kinds set wk_text_params=':{area t: f l: (Площа) ini: 100} "
            "@update_params{PriceByArea(area)}', "
            "wk_script='function PriceByArea(area: Extended): Extended;\r\nbegin\r\n  Result := area * 25;\r\n"
            "  if Result > 0 then set_dc_value(''dc_price'', Result)\r\nend;\r\n' where wk_id=1");
        Program.LogIn("admin");
        CDocumentDraft contract = NewContract();
        // As another program may have stored it: the editor shows 40, which is no change.
        contract.ExtParamsText = "area=40.00\r\n";
        // Its picture is copied for the preview when the page is shown, which changes nothing either.
        AddEDocument(contract, "1", MakePdf("scan.pdf", "Скан"));
        ContractId = Store(contract).dc_id;
    }

    /// Opens the card; a new contract is of the first kind of work.
    CCardRun Open(DocumentEditMode mode, const TCardAnswer& answer)
    {
        // The choice of the kind of work has to be queued before RunCard, because the card asks
        // for it while RunCard is running.
        if (mode == DEM_New)
            Dialogs.ExpectChoice("Землеустрій");
        return RunCard(Dialogs, mode == DEM_New ? DB_NULL_INT : ContractId, mode, answer);
    }

    // Set once by the constructor and used by Open for every mode but DEM_New.
    int ContractId = DB_NULL_INT;
};

} // namespace

TEST_F(CardClosing, TypingOnAnyPageIsKeptUntilTheOperatorAgreesToLoseIt)
{
    // One way to change the card: Type makes the change, and IsKept tells whether it is still
    // there after the operator has declined to close. Mode matters, since the pages and fields
    // differ between modes.
    struct CTyping {
        const char* Where;
        DocumentEditMode Mode;
        std::function<void(TInfoDocumentForm&)> Type;
        std::function<bool(const TInfoDocumentForm&)> IsKept;
    };
    const CTyping typings[] = {
        {"general page", DEM_New, [](auto& card) { Enter(card, "PriceEdit", "1500"); },
         [](auto& card) { return card.dbDocument.dc_price == 1500 && TextOf(card, "PriceEdit").startsWith("1500"); }},
        {"comment of a completion", DEM_Complete, [](auto& card) { Type(Find(&card, "CommentMemo"), "виконано"); },
         [](auto& card) { return TextOf(card, "CommentMemo") == "виконано"; }},
        {"party", DEM_Edit, [](auto& card) { Retype(CurrentPartyControl(card, "CustNameEdit"), "ТОВ Інша"); },
         [](auto& card) { return card.dbCustomers.at(0).cust_name == "ТОВ Інша"; }},
        {"parameters", DEM_Edit,
         [](auto& card) {
             // The parameter can be entered only after its page is turned to. The value 7 differs
             // from the stored 40, and the script then works out 7 * 25 = 175.
             TurnTo(card, "ParamsTabSheet");
             Enter(card, "area", "7");
         },
         [](auto& card) { return card.ExtParamsText.contains("area=7") && TextOf(card, "area") == "7"; }},
        {"e-documents", DEM_Edit, [this](auto& card) { AddEDocument(card, Dialogs, "Акт виконаних робіт", "5", {}); },
         [](auto& card) { return card.dbEDocuments.size() == 2; }},
        {"new agreement", DEM_New_Addition,
         [](auto& card) {
             // The price of an agreement is entered after PriceChk is clicked; a second click
             // would empty it again.
             Click(Find(&card, "PriceChk"));
             Enter(card, "PriceEdit", "5");
         },
         [](auto& card) { return card.dbDocument.dc_price == 5; }},
    };
    for (const CTyping& typing : typings) {
        // Each pair of typing and way out gets a card of its own, so nothing typed in one run is
        // left for the next.
        for (const CWayOut& way : WaysOut) {
            const QString context = QString(typing.Where) + ", " + way.Name;
            const CCardRun run = Open(typing.Mode, [&](TInfoDocumentForm& card) {
                typing.Type(card);
                ExpectTypingKeptUntilAgreed(
                    Dialogs, card, way, Question, [&] { return typing.IsKept(card); }, context.toStdString());
            });
            EXPECT_EQ(run.Result, dcrCancelled) << context;
        }
    }
    // Three questions are expected for each pair, so six typings give 18 for each way out.
    EXPECT_EQ(Dialogs.Messages.count(Question), static_cast<qsizetype>(3 * std::size(typings) * std::size(WaysOut)));
    // After all the runs the database has to be as the fixture left it: one document, its price,
    // its customer, one e-document, and the area still spelled 40.00 as it was stored.
    EXPECT_EQ(SqlText("select count(*), group_concat(dc_price), group_concat(dc_state) from documents"), "1|1000.00|2");
    EXPECT_EQ(SqlText("select group_concat(cust_name) from customers"), "Перший");
    EXPECT_EQ(SqlText("select group_concat(dep_param_value) from document_ext_params"), "40.00");
    EXPECT_EQ(SqlInt("select count(*) from edocs"), 1);
}

TEST_F(CardClosing, AnUntouchedCardOrAViewClosesAtOnce)
{
    struct CLooking {
        const char* What;
        DocumentEditMode Mode;
        std::function<void(TInfoDocumentForm&)> Look;
    };
    // Turning to the parameters runs the script and turning to the e-documents loads the preview;
    // neither may count as a change. The round ends on the general page.
    const auto turnThePages = [](TInfoDocumentForm& card) {
        for (const QString page : {"ParamsTabSheet", "EDocsTabSheet", "GeneralTabSheet"})
            TurnTo(card, page);
    };
    const CLooking lookings[] = {
        {"new contract", DEM_New, turnThePages},
        {"stored contract", DEM_Edit, turnThePages},
        {"termination", DEM_Terminate, turnThePages},
        {"view", DEM_View, [](auto&) {}},
        {"typing taken back", DEM_Edit,
         [](auto& card) {
             // The card has to compare contents, not keystrokes: a letter typed and erased, or a
             // name retyped as it was, leaves nothing to lose.
             Type(Find(&card, "CommentMemo"), "x");
             Press(Find(&card, "CommentMemo"), Qt::Key_Backspace);
             Retype(CurrentPartyControl(card, "CustNameEdit"), "Перший");
         }},
    };
    for (const CLooking& looking : lookings) {
        for (const CWayOut& way : WaysOut) {
            const QString context = QString(looking.What) + ", " + way.Name;
            const CCardRun run = Open(looking.Mode, [&](TInfoDocumentForm& card) {
                looking.Look(card);
                // No message is expected here, and the card has to be hidden as soon as Close
                // returns.
                way.Close(card);
                EXPECT_FALSE(card.isVisible()) << context;
            });
            EXPECT_EQ(run.Result, dcrCancelled) << context;
        }
    }
    EXPECT_FALSE(Dialogs.Messages.contains(Question));
}

namespace {

using CardClosingOnScreen = CardClosing;

} // namespace

// The alias gives this test a suite name of its own, so a test filter can select or leave out the
// tests that need a real screen.
TEST_F(CardClosingOnScreen, TheWindowManagersCloseAsksToo)
{
    Open(DEM_Edit, [&](TInfoDocumentForm& card) {
        Activate(&card);
        Type(Find(&card, "CommentMemo"), "ще");
        Dialogs.ExpectMessage(Question, IDNO);
        // The key press goes to whichever window is active on the screen, so the card has to be
        // that window before each press.
        ExpectActiveOnScreen(&card);
        PressOnScreen({"alt+F4"});
        // The question is answered first and the card examined afterwards; otherwise the card
        // could be found visible merely because the key had not yet been handled.
        Dialogs.WaitForAll();
        ASSERT_TRUE(card.isVisible());
        EXPECT_EQ(card.dbDocument.dc_comment, "ще");

        Dialogs.ExpectMessage(Question, IDYES);
        ExpectActiveOnScreen(&card);
        PressOnScreen({"alt+F4"});
        Dialogs.WaitForAll();
        // The card may disappear a little after the question is answered, hence the wait instead
        // of a single look.
        EXPECT_TRUE(WaitUntil([&] { return !card.isVisible(); }));
    });
    EXPECT_EQ(Dialogs.Messages.count(Question), 2);
}
