/*
 * Checks the card's general page: term, price, bank account, signer, comment and captions. A test
 * enters values in the controls and compares them with dbDocument, the record behind the card, and
 * also goes the other way when defaults or a script set the record. Settings that the tests need
 * are written to the database before LogIn, which is repeated after each such change. Cards with
 * changes are left through CancelChanges, unchanged ones by BtnCancel alone.
 */
#include "CardSaving.h"
#include "Controls/edits/EditExt.h"
#include "support/drafts/Drafts.h"
#include "support/language/ProgramLanguage.h"

#include <QLabel>
#include <QTabBar>

#include <QRadioButton>

namespace {

class CardGeneralPage : public CardSaving {
protected:
    static bool IsReadOnly(QWidget& card, const QString& edit) { return Find<TEditExt>(&card, edit)->GetReadOnly(); }
    static bool IsChecked(QWidget& card, const QString& button)
    {
        return Find<QRadioButton>(&card, button)->isChecked();
    }
};

} // namespace

TEST_F(CardGeneralPage, TheTermIsKeptInDaysAndAsAnEndDate)
{
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        Enter(card, "DocDatePicker", "01.03.2018");
        // The end date is the document's date plus the days: 1 March + 30 is 31 March.
        Enter(card, "DocTermDaysEdit", "30");
        EXPECT_EQ(TextOf(card, "DocTermDatePicker"), "31.03.2018");
        EXPECT_EQ(card.dbDocument.dc_date_finish, EncodeDate(2018, 3, 31));
        // Entering an end date works backwards: from 1 March to 10 April are 40 days. It also
        // moves the choice from days to date.
        Enter(card, "DocTermDatePicker", "10.04.2018");
        EXPECT_TRUE(IsChecked(card, "DocTermDateRB"));
        EXPECT_EQ(card.dbDocument.dc_term, 40);
        EXPECT_EQ(TextOf(card, "DocTermDaysEdit"), "40");
        // Without the document's date the days cannot be counted, so the term becomes null, while
        // the end date that was entered stays.
        Enter(card, "DocDatePicker", "");
        EXPECT_TRUE(IS_DB_NULL(card.dbDocument.dc_term) && !IS_DB_NULL(card.dbDocument.dc_date_finish));

        // Prices are rounded to two decimals: 10,006 becomes 10.01 and 10,004 becomes 10.
        Enter(card, "PriceEdit", "10,006");
        EXPECT_EQ(card.dbDocument.dc_price, 10.01);
        Enter(card, "PriceEdit", "10,004");
        EXPECT_EQ(card.dbDocument.dc_price, 10);
        CancelChanges(card, Dialogs);
    });

    const CDBDocument contract = Store(NewContract());
    RunCard(Dialogs, contract.dc_id, DEM_New_Addition, [&](TInfoDocumentForm& card) {
        EXPECT_FALSE(IsOffered(card, "DocTermPanel"));
        // In an agreement the term is offered only once DocTermChk is ticked. Clearing the tick
        // has to empty both the days and the end date, or a hidden term would remain in the
        // record. The price follows PriceChk in the same way.
        Click(Find(&card, "DocTermChk"));
        Enter(card, "DocTermDaysEdit", "10");
        EXPECT_EQ(card.dbDocument.dc_date_finish, contract.dc_date + 10) << "counted from the contract's date";
        Click(Find(&card, "DocTermChk"));
        EXPECT_TRUE(IS_DB_NULL(card.dbDocument.dc_term) && IS_DB_NULL(card.dbDocument.dc_date_finish));
        Click(Find(&card, "PriceChk"));
        Enter(card, "PriceEdit", "5");
        Click(Find(&card, "PriceChk"));
        EXPECT_TRUE(IS_DB_NULL(card.dbDocument.dc_price));
        // Everything entered has been taken back by now, so the card closes without a question.
        ClickButton(card, "BtnCancel");
    });
}

TEST_F(CardGeneralPage, TheWorkKindsDefaultTermComesOnlyWhereNoTermIsKnown)
{
    // Each case holds the expression in the work kind's settings, the days expected in the card
    // and the button expected to be chosen. A plain number counts as days, a date expression
    // selects the end date and shows the days from today to it, and -1 leaves the term empty.
    const std::tuple<QString, QString, QString> cases[] = {
        {"365", "365", "DocTermDaysRB"},
        {"EncodeDate(2030, 1, 31)", QString::number(static_cast<int>(EncodeDate(2030, 1, 31) - Date())),
         "DocTermDateRB"},
        {"-1", "", ""},
    };
    for (const auto& [expression, days, checked] : cases) {
        Sql("update work_kinds set wk_ini='term_default=" + expression + "' where wk_id=1");
        Program.LogIn("admin");
        Dialogs.ExpectChoice("Землеустрій");
        RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
            EXPECT_EQ(TextOf(card, "DocTermDaysEdit"), days) << expression;
            // The case without a term names no button, so none is checked.
            if (!checked.isEmpty()) {
                EXPECT_TRUE(IsChecked(card, checked)) << expression;
            }
            ClickButton(card, "BtnCancel");
        });
    }

    CDocumentDraft project = NewProject();
    project.dbDocument.dc_term = 45;
    project.dbDocument.dc_price = 777;
    const int id = Store(project).dc_id;
    // A contract made from a project takes over its term of 45 days and its price, but the end
    // date is counted anew from today.
    RunCard(Dialogs, id, DEM_New_From_Project, [&](TInfoDocumentForm& card) {
        EXPECT_EQ(TextOf(card, "DocTermDaysEdit"), "45") << "the project's term stays";
        EXPECT_EQ(card.dbDocument.dc_date_finish, Date() + 45) << "and counts from today, the new contract's date";
        EXPECT_EQ(card.dbDocument.dc_price, 777);
        ClickButton(card, "BtnCancel");
    });
}

TEST_F(CardGeneralPage, TheOnlyAccountOfTheExecutorIsTakenAndListedOnesAreLocked)
{
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        // No account is filled in for this operator at first; it has to be chosen from the list or
        // typed.
        EXPECT_EQ(TextOf(card, "OFBankAccountNumberEdit"), "");
        EXPECT_FALSE(IsReadOnly(card, "OFBankAccountNumberEdit"));
        Dialogs.ExpectChoice("Рахунок");
        ClickButton(card, "OFBankAccountSelectBtn");
        EXPECT_FALSE(card.dbDocument.dc_of_bank_account.isEmpty());
        EXPECT_TRUE(IsReadOnly(card, "OFBankAccountNumberEdit"));
        EXPECT_FALSE(IsOffered(card, "OFBankSelButton"));
        // The last kind of choice, another account, unlocks the edit and brings the bank button
        // back; a listed account locks the one and hides the other.
        Dialogs.ExpectChoice("<<Інший рахунок>>");
        ClickButton(card, "OFBankAccountSelectBtn");
        EXPECT_FALSE(IsReadOnly(card, "OFBankAccountNumberEdit"));
        EXPECT_TRUE(IsOffered(card, "OFBankSelButton"));
        // The blanks around the number are not kept in the record.
        Enter(card, "OFBankAccountNumberEdit", " 2600 ");
        EXPECT_EQ(card.dbDocument.dc_of_bank_account, "2600");
        CancelChanges(card, Dialogs);
    });

    Program.LogIn("odesa");
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        // For this operator the account is filled in without asking. The expected one is read from
        // the database, not repeated here.
        EXPECT_EQ(card.dbDocument.dc_of_bank_account,
                  SqlText("select bd_bank_account from bank_data where bd_of_id=3"));
        EXPECT_TRUE(IsReadOnly(card, "OFBankAccountNumberEdit"));
        EXPECT_EQ(card.dbDocument.dc_ord_id, 3) << "the only signer of the operator";
        Dialogs.ExpectMessage("Єдину доступну особу вже вибрано");
        ClickButton(card, "OrderSelBtn");
        // The signers are removed while the card is open. The button then gives another message,
        // so it looks them up at each press, and the signer already taken stays.
        Sql("delete from user_orders");
        Dialogs.ExpectMessage("Для поточного оператора відсутні зв'язані з ним особи, що підписують документи, (на "
                              "дату договору),  - створення нових документів заборонено");
        ClickButton(card, "OrderSelBtn");
        EXPECT_EQ(card.dbDocument.dc_ord_id, 3);
        ClickButton(card, "BtnCancel");
    });
}

TEST_F(CardGeneralPage, ShowingTheStoredCommentChangesNothing)
{
    CDocumentDraft contract = NewContract();
    // A line break of CR LF, a no-break space and a blank at the end are what a text control may
    // alter. Showing the comment must not write such an altered text back to the record.
    contract.dbDocument.dc_comment = "рядок 1\r\nрядок 2\u00a0 ";
    contract.dbDocument.dc_ord_id = 1;
    const int id = Store(contract).dc_id;
    const int result = RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
                           EXPECT_EQ(card.dbDocument.dc_comment, contract.dbDocument.dc_comment);
                           ClickButton(card, "BtnOk");
                       }).Result;
    // A card with changes would end with dcrSaved; this result shows that OK found none.
    EXPECT_EQ(result, dcrClosedBySaver) << "nothing to save";
}

TEST_F(CardGeneralPage, AParameterChangeLetsTheScriptSetThePriceAndTheTerm)
{
    // The value of n selects what the script sets. The same name, dc_termin_var, takes a date as
    // the end date, a number as days, and Null to empty the term. DC_PRICE is in capitals here
    // although other scripts write it small, so the case of the name must not matter.
    Sql("update work_kinds set wk_text_params=':{n t: f l: (Варіант) ini: 0} @update_params{Apply(n)}', "
        "wk_script='function Apply(n: Extended): Integer;\r\nbegin\r\n"
        "  if n = 1 then set_dc_value(''DC_PRICE'', 19.99);\r\n"
        "  if n = 2 then set_dc_value(''dc_termin_var'', EncodeDate(2031, 5, 1));\r\n"
        "  if n = 3 then set_dc_value(''dc_termin_var'', 30);\r\n"
        "  if n = 4 then set_dc_value(''dc_termin_var'', Null);\r\n"
        "  Result := 0;\r\nend;\r\n' where wk_id=1");
    Program.LogIn("admin");
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        // The days and the end date depend on the document's date, so it is fixed before the
        // script runs.
        Enter(card, "DocDatePicker", "01.03.2031");
        TurnTo(card, "ParamsTabSheet");
        Enter(card, "n", "1");
        EXPECT_EQ(card.dbDocument.dc_price, 19.99);
        // The script has to reach both the record and the control on the general page, though
        // another page is being shown.
        EXPECT_EQ(Find<TEditExt>(&card, "PriceEdit")->GetAsDouble(), 19.99);
        Enter(card, "n", "2");
        EXPECT_EQ(card.dbDocument.dc_date_finish, EncodeDate(2031, 5, 1));
        EXPECT_EQ(TextOf(card, "DocTermDatePicker"), "01.05.2031");
        Enter(card, "n", "3");
        EXPECT_EQ(card.dbDocument.dc_term, 30);
        EXPECT_EQ(TextOf(card, "DocTermDaysEdit"), "30");
        Enter(card, "n", "4");
        EXPECT_TRUE(IS_DB_NULL(card.dbDocument.dc_term));
        EXPECT_EQ(TextOf(card, "DocTermDaysEdit"), "");
        CancelChanges(card, Dialogs);
    });
}

TEST_F(CardGeneralPage, EveryCaptionReadsInUkrainianWithTheProgramsLanguage)
{
    // Created before the card and kept to the end of the test, so that the card is built and read
    // while the language is in effect.
    const CProgramLanguage language;
    Dialogs.ExpectChoice("Топографічна зйомка");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        QStringList captions;
        // The search goes through all levels and also finds hidden controls, so captions that this
        // mode does not show are checked too.
        for (const QLabel* label : card.findChildren<QLabel*>())
            captions << label->text();
        for (const QAbstractButton* button : card.findChildren<QAbstractButton*>())
            captions << button->text();
        // Tab titles are drawn by the tab bar and are neither labels nor buttons, so they are
        // collected separately.
        for (const QTabBar* tabs : card.findChildren<QTabBar*>())
            for (int tab = 0; tab < tabs->count(); ++tab)
                captions << tabs->tabText(tab);
        // A known Ukrainian caption has to be among them first; otherwise the loop below would
        // also pass on an empty list.
        ASSERT_TRUE(captions.contains("Сума за договором")) << captions.join(" | ");
        for (const QString& caption : captions)
            EXPECT_FALSE(HasRussianLetters(caption)) << caption;
        ClickButton(card, "BtnCancel");
    });
}
