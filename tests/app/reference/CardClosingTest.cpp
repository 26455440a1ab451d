/*
 * Checks that the organisation, signer and bank account cards ask before they throw away a change,
 * and close without asking when there is nothing to lose. Tables of openings and changes are
 * crossed with the list of ways to close a window. Replies to dialogs are queued in Dialogs before
 * the step that opens them, and the checks on a card run inside its reply, while it is open. The
 * database tells whether anything was written, and Dialogs.Messages how often the question came.
 */
#include "ReferenceFixture.h"

#include "app/data/Sql.h"
#include "app/reference/firms/MorvekInfoOwnedFirmFrm.h"
#include "app/reference/signers/MorvekInfoOrderFrm.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"
#include "support/forms/WaysOut.h"
#include "support/input/Desktop.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

using TCardAnswer = std::function<void(QDialog&)>;

class ReferenceCardClosing : public CReferenceTest {
protected:
    void OpenFirm(int id, int mode, const TCardAnswer& answer)
    {
        // The answer is queued first, because ShowInfo shows the card and comes back only after it
        // has been closed.
        Dialogs.Expect("InfoOwnedFirmForm", answer);
        FirmCard.ShowInfo(id, mode);
    }

    void OpenSigner(int id, int mode, const TCardAnswer& answer)
    {
        Dialogs.Expect("InfoOrderForm", answer);
        SignerCard.ShowInfo(id, mode);
    }

    /// The account dialog of the organisation's first account, or of a new one; the organisation's card, left
    /// unchanged, then closes at once.
    void OpenAccount(const QString& button, const TCardAnswer& answer)
    {
        // The answer for the account dialog is queued inside the card's own, since a button of the
        // card opens that dialog. The visibility check at the end shows that an account abandoned
        // in its dialog does not count as a change to the organisation.
        OpenFirm(3, IEM_Edit, [&](QDialog& card) {
            Dialogs.Expect("InfoBankDataForm", answer);
            ClickButton(card, button);
            ClickButton(card, "BtnCancel");
            EXPECT_FALSE(card.isVisible()) << button.toStdString();
        });
    }

    static QString Stored()
    {
        return SqlText("select * from owned_firms order by of_id") + SqlText("select * from bank_data order by bd_id") +
               SqlText("select * from orders order by ord_id") + SqlText("select * from user_orders order by 1, 2");
    }

    // One object serves all openings of the card in a test, so a change abandoned in one round
    // must not turn up in the next.
    TInfoOwnedFirmForm FirmCard;
    TInfoOrderForm SignerCard;
};

} // namespace

TEST_F(ReferenceCardClosing, TypingIsKeptUntilTheOperatorAgreesToLoseIt)
{
    // IsKept is asked after the operator has declined to lose the change, so it reads the open
    // card and not the database.
    struct CTyping {
        const char* Where;
        std::function<void(const TCardAnswer&)> Open;
        std::function<void(QDialog&)> Type;
        std::function<bool(const QDialog&)> IsKept;
    };
    const CTyping typings[] = {
        {"organisation", [this](auto& answer) { OpenFirm(1, IEM_Edit, answer); },
         [](auto& card) { Enter(card, "AddrEdit", "Нова адреса"); },
         [](auto& card) { return TextOf(card, "AddrEdit") == "Нова адреса"; }},
        {"new organisation", [this](auto& answer) { OpenFirm(DB_NULL_INT, IEM_New, answer); },
         [](auto& card) { Enter(card, "ShortNameEdit", "Нова"); },
         [](auto& card) { return TextOf(card, "ShortNameEdit") == "Нова"; }},
        {"organisation's accounts", [this](auto& answer) { OpenFirm(1, IEM_Edit, answer); },
         [this](auto& card) {
             // Removing a row counts as a change though nothing is typed. Organisation 1 has two
             // accounts, so the label then says 1.
             Dialogs.ExpectMessage("Видалити рядок?", IDYES);
             ClickButton(card, "BDDelBtn");
         },
         [](auto& card) { return TextOf(card, "BankDataLabel") == "Банківські рахунки: 1"; }},
        {"signer", [this](auto& answer) { OpenSigner(7, IEM_Edit, answer); },
         [](auto& card) { Enter(card, "ExecPersonPostEdit", "Голова"); },
         [](auto& card) { return TextOf(card, "ExecPersonPostEdit") == "Голова"; }},
        {"signer's link", [this](auto& answer) { OpenSigner(7, IEM_Edit, answer); },
         [this](auto& card) {
             ExpectUserChoice("Ґудзь");
             ClickButton(card, "UserSelBtn");
         },
         [](auto& card) { return TextOf(card, "UserEdit").contains("Ґудзь"); }},
        {"account", [this](auto& answer) { OpenAccount("BDEditBtn", answer); },
         [](auto& dialog) { Enter(dialog, "BankNameEdit", "Інший банк"); },
         [](auto& dialog) { return TextOf(dialog, "BankNameEdit") == "Інший банк"; }},
        {"new account", [this](auto& answer) { OpenAccount("BDAddBtn", answer); },
         [](auto& dialog) { Enter(dialog, "BankAccountNumberEdit", "2600"); },
         [](auto& dialog) { return TextOf(dialog, "BankAccountNumberEdit") == "2600"; }},
    };
    const QString before = Stored();
    for (const CTyping& typing : typings) {
        for (const CWayOut& way : WaysOut) {
            const std::string context = std::string(typing.Where) + ", " + way.Name;
            typing.Open([&](QDialog& card) {
                typing.Type(card);
                ExpectTypingKeptUntilAgreed(
                    Dialogs, card, way, UnsavedQuestion, [&] { return typing.IsKept(card); }, context);
            });
        }
    }
    // The question comes three times for each pairing, so the seven changes bring 21 questions for
    // each way out.
    EXPECT_EQ(Dialogs.Messages.count(UnsavedQuestion),
              static_cast<qsizetype>(3 * std::size(typings) * std::size(WaysOut)));
    EXPECT_EQ(Stored(), before);
}

TEST_F(ReferenceCardClosing, AnUntouchedCardOrAViewClosesAtOnce)
{
    struct CLooking {
        const char* What;
        std::function<void(const TCardAnswer&)> Open;
        std::function<void(QDialog&)> Look;
    };
    const auto nothing = [](QDialog&) {};
    // Opening signer 7 in IEM_New makes a copy: the fields come already filled, and that alone
    // must not count as typing.
    const CLooking lookings[] = {
        {"organisation", [this](auto& answer) { OpenFirm(1, IEM_Edit, answer); }, nothing},
        {"new organisation", [this](auto& answer) { OpenFirm(DB_NULL_INT, IEM_New, answer); }, nothing},
        {"organisation viewed", [this](auto& answer) { OpenFirm(1, IEM_View, answer); }, nothing},
        {"organisation to disband", [this](auto& answer) { OpenFirm(5, IEM_Delete, answer); }, nothing},
        {"organisation, typing taken back", [this](auto& answer) { OpenFirm(1, IEM_Edit, answer); },
         [](QDialog& card) {
             // A change is judged by the values and not by whether anything was typed: the address
             // goes to x and back, and the card must then count as unchanged.
             const QString address = TextOf(card, "AddrEdit");
             Enter(card, "AddrEdit", "x");
             Enter(card, "AddrEdit", address);
         }},
        {"signer", [this](auto& answer) { OpenSigner(7, IEM_Edit, answer); }, nothing},
        {"new signer", [this](auto& answer) { OpenSigner(DB_NULL_INT, IEM_New, answer); }, nothing},
        {"copied signer", [this](auto& answer) { OpenSigner(7, IEM_New, answer); }, nothing},
        {"signer viewed", [this](auto& answer) { OpenSigner(7, IEM_View, answer); }, nothing},
        {"account", [this](auto& answer) { OpenAccount("BDEditBtn", answer); }, nothing},
        {"new account", [this](auto& answer) { OpenAccount("BDAddBtn", answer); }, nothing},
    };
    for (const CLooking& looking : lookings) {
        for (const CWayOut& way : WaysOut) {
            const std::string context = std::string(looking.What) + ", " + way.Name;
            looking.Open([&](QDialog& card) {
                looking.Look(card);
                way.Close(card);
                EXPECT_FALSE(card.isVisible()) << context;
            });
        }
    }
    EXPECT_FALSE(Dialogs.Messages.contains(UnsavedQuestion));
}

TEST_F(ReferenceCardClosing, ASaveOfUnknownOutcomeIsNotCalledUnsaved)
{
    // The operator has been told that the typing may be stored; "not saved" would tempt them to enter it again.
    CCuttingProxy proxy(CTestServer::Instance().GetPort());
    // The port has to be changed before logging in, so that the program's connection runs through
    // the proxy.
    Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(proxy.GetPort()));
    Data.LogIn("admin");
    struct CCard {
        const char* What;
        std::function<void(const TCardAnswer&)> Open;
        QString Field;
    };
    const CCard cards[] = {
        {"organisation", [this](auto& answer) { OpenFirm(1, IEM_Edit, answer); }, "AddrEdit"},
        {"signer", [this](auto& answer) { OpenSigner(7, IEM_Edit, answer); }, "ExecPersonPostEdit"},
    };
    for (const CCard& card : cards) {
        card.Open([&](QDialog& dialog) {
            Enter(dialog, card.Field, "Змінено");
            // Armed only now, so that the commit it cuts is the one made by the button below. The
            // server has stored the change by then, but its answer does not reach the program.
            proxy.CutAfterCommit();
            Dialogs.Expect("TDBMessageForm", [&](QDialog& error) {
                EXPECT_TRUE(TextOf(error, "MessageLabel").contains("невідомо, чи їх збережено")) << card.What;
                error.reject();
            });
            ClickButton(dialog, "BtnOk");
            // Makes sure that the error came from the cut; otherwise some other database failure
            // could lead through the same steps.
            ASSERT_TRUE(proxy.TakeCut()) << card.What;
            DBReconnect();
            // The field still differs from what the card loaded, yet Escape must close it without
            // the question.
            Press(&dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible()) << card.What;
        });
    }
    EXPECT_FALSE(Dialogs.Messages.contains(UnsavedQuestion));
    // Both changes did reach the database: one Змінено comes from each table.
    EXPECT_EQ(SqlText("select of_address from owned_firms where of_id=1") +
                  SqlText("select ord_person_post from orders where ord_id=7"),
              "ЗміненоЗмінено");
}

namespace {

using ReferenceCardClosingOnScreen = ReferenceCardClosing;

} // namespace

// The fixture is the same class under a second name. GoogleTest takes the suite name from it, so
// the tests that need a real screen can be selected apart from the others.
TEST_F(ReferenceCardClosingOnScreen, TheWindowManagersCloseAsksToo)
{
    const auto closeByWindowManager = [&](QDialog& card, bool agree) {
        Activate(&card);
        // The keys go to whichever window is active on the screen, so the card must be that window
        // before they are pressed.
        ExpectActiveOnScreen(&card);
        Dialogs.ExpectMessage(UnsavedQuestion, agree ? IDYES : IDNO);
        PressOnScreen({"alt+F4"});
        // The key press travels through the window system, so the question may come only after
        // PressOnScreen has returned.
        Dialogs.WaitForAll();
    };
    const auto typeAndClose = [&](QDialog& card, const QString& field, const QString& text) {
        Enter(card, field, text);
        closeByWindowManager(card, false);
        ASSERT_TRUE(card.isVisible()) << field.toStdString();
        EXPECT_EQ(TextOf(card, field), text);
        closeByWindowManager(card, true);
        EXPECT_TRUE(WaitUntil([&] { return !card.isVisible(); })) << field.toStdString();
    };
    OpenFirm(1, IEM_Edit, [&](QDialog& card) {
        Dialogs.Expect("InfoBankDataForm",
                       [&](QDialog& dialog) { typeAndClose(dialog, "BankNameEdit", "Інший банк"); });
        ClickButton(card, "BDEditBtn");
        typeAndClose(card, "AddrEdit", "Нова адреса");
    });
    // The account dialog and the card are each asked about twice, once with a refusal and once
    // with consent.
    EXPECT_EQ(Dialogs.Messages.count(UnsavedQuestion), 4);
}
