/*
 * Opens the real card on stored documents and checks which ones it refuses, which questions it
 * asks and what it saves. Each case goes through Prepare, which rebuilds the database, stores a
 * document and spoils it by SQL, because the card itself could hardly produce such data.
 * ExpectRefusal then looks at the message and the focused field and cancels the card, while
 * ExpectQuestions answers until the card saves. The spoiling texts are built by the small Set
 * functions and joined with Then.
 */
#include "CardSaving.h"
#include "app/data/Caches.h"
#include "platform/runtime/Numbers.h"
#include "support/drafts/Drafts.h"

#include <QLineEdit>

namespace {

enum TSubject { Contract, Project, Agreement };

/// Stored documents are spoilt by SQL, in which "@id" is the subject. A project is registered, the others are saved.
struct CCheckCase {
    TSubject Subject;
    QString Spoiling;
    // Empty when no text is expected, as with refusals by a script. An empty FocusedControl
    // likewise skips the focus check.
    QString Message;
    QString FocusedControl;
    // A control to click before saving, for instance the button that switches from a term to an
    // end date.
    QString ClickFirst{};
};

QString Set(const QString& values)
{
    return "update documents set " + values + " where dc_id=@id";
}

QString SetThirdPerson(const QString& values)
{
    return "update customers set " + values + " where cust_dc_id=@id and cust_side=2 and cust_index=1";
}

QString SetKind(const QString& column, QString text)
{
    // Quotes are doubled for the SQL literal, so 'DC_CUST_EMAIL' inside a script arrives intact.
    // There is no condition, so every work kind changes, whichever one the document has.
    return "update work_kinds set " + column + "='" + text.replace("'", "''") + "'";
}

class CardChecks : public CardSaving {
protected:
    int Prepare(TSubject subject, const QString& spoiling)
    {
        // Cases also change shared tables such as orders and work_kinds, so each one has to start
        // from fresh data.
        ResetTestDatabase(TTestData::Firm);
        DBLoadCaches();
        CDocumentDraft draft = subject == Project ? NewProject() : NewContract();
        draft.dbCustomers.push_back(LegalPerson("Третій", DB_CUST_SIDE_THIRD));
        draft.dbCustomers.push_back(LegalPerson("Четвертий", DB_CUST_SIDE_THIRD));
        draft.ExtParamsText.clear();
        int id = Store(draft).dc_id;
        // For an agreement its contract is stored first, and from here on "@id" means the
        // agreement and not that contract.
        if (subject == Agreement)
            id = Store(NewAgreement(id, "1")).dc_id;
        // An empty text gives no statements at all, which leaves the document unspoilt.
        for (QString statement : spoiling.split("\n--\n", Qt::SkipEmptyParts))
            Sql(statement.replace("@id", QString::number(id)));
        // Loaded again because the statements went past the program and may have changed what the
        // caches hold.
        DBLoadCaches();
        return id;
    }

    /// Presses OK on another page. `verify` looks at the card that stayed open.
    void ExpectRefusal(const CCheckCase& check, const std::function<void(QDialog&)>& verify = {})
    {
        SCOPED_TRACE(check.Spoiling);
        const int result = WithCard(Prepare(check.Subject, check.Spoiling), DEM_Edit, [&](QDialog& card) {
            if (!check.ClickFirst.isEmpty())
                Click(Find(&card, check.ClickFirst));
            // Leaving the page first means that the card itself has to bring back the page of the
            // wrong field; otherwise that field would not be visible.
            ClickTab(Find(&card, "EDocsTabSheet"));
            if (!check.Message.isEmpty())
                Dialogs.ExpectMessage(check.Message);
            ClickButton(card, check.Subject == Project ? "BtnRegDogovor" : "BtnOk");
            ASSERT_TRUE(card.isVisible());
            if (!check.Message.isEmpty()) {
                EXPECT_EQ(Dialogs.Messages.last(), check.Message);
            }
            if (!check.FocusedControl.isEmpty()) {
                // Several controls can share a name, as each party has its own set. One visible
                // match is enough, and focus may sit on a part inside it, such as the editor of a
                // combo box.
                const QList<QWidget*> controls = card.findChildren<QWidget*>(check.FocusedControl);
                EXPECT_TRUE(std::ranges::any_of(controls, [&](QWidget* control) {
                    return control->isVisible() &&
                           (control == card.focusWidget() || control->isAncestorOf(card.focusWidget()));
                })) << card.focusWidget()->objectName();
            }
            if (verify)
                verify(card);
            // WithCard needs the card closed. The result also shows that the refused save did not
            // count as saved.
            ClickButton(card, "BtnCancel");
        });
        EXPECT_EQ(result, dcrCancelled);
    }

    /// Answers No to each question in turn, and in the end Yes to all.
    void ExpectQuestions(int dc_id, DocumentEditMode mode, const QStringList& questions,
                         const std::function<void(QDialog&)>& fill = {})
    {
        const int result = WithCard(dc_id, mode, [&](QDialog& card) {
            if (fill)
                fill(card);
            // With two questions there are three rounds: No to the first; Yes, then No; Yes to
            // both. The card must stay open after the first two and close after the third. With no
            // questions the only round saves at once.
            for (int agreed = 0; agreed <= questions.size(); ++agreed) {
                Dialogs.Messages.clear();
                const QStringList asked = questions.mid(0, agreed + 1);
                for (int i = 0; i < asked.size(); ++i)
                    Dialogs.ExpectMessage(asked[i], i < agreed ? IDYES : 0);
                // Registering a project ends with one more message, which gives the new number. It
                // is not among the questions, so the comparison below looks only at the first
                // asked.size() messages.
                if (agreed == questions.size() && mode == DEM_New_From_Project)
                    Dialogs.ExpectMessage("Новий договір зареєстровано за номером ");
                ClickButton(card, "BtnOk");
                EXPECT_EQ(Dialogs.Messages.mid(0, asked.size()), asked);
                ASSERT_EQ(card.isVisible(), agreed < questions.size());
            }
        });
        EXPECT_EQ(result, dcrSaved);
    }
};

// Must stay the same text that Prepare splits by.
const QString Then = "\n--\n";
// The default term is an expression that yields 0. With such a work kind a term of 0 and an end
// date equal to the start are allowed, and the messages change from "positive" to "non-negative".
const QString ZeroTermKind = SetKind("wk_ini", "term_default=1-1") + Then;
// The copy has the subject's kind and number but today's date, so it collides only with a subject
// dated today.
const QString Twin = "insert into documents (dc_kind, dc_state, dc_u_id, dc_number, dc_date) "
                     "select dc_kind, 2, 1, dc_number, curdate() from documents where dc_id=@id";

} // namespace

TEST_F(CardChecks, EachFieldCheckGivesItsTextAndFocusesItsField)
{
    const QString duplicate = "В базі вже зареєстровано документ з таким номером та датою";
    // Each row breaks one rule, and the rules differ by subject: a contract needs a term or an end
    // date, a project the one its button selects. The project gets its number before Twin copies
    // it. The minimum price is an expression too: 2*500.5 gives the 1001 in the message.
    const CCheckCase cases[] = {
        {Project, Set("dc_of_id=2"), "Проект було створено для іншого виконавця", ""},
        {Contract, Set("dc_date=null"), "Не введено дату", "DocDatePicker"},
        {Agreement, Set("dc_number=''"), "Не введено номер угоди", "DocNumberEdit"},
        {Agreement, Twin, "Угода з таким номером та датою вже існує в базі", "DocNumberEdit"},
        {Contract, Set("dc_number=null"), "Не введено номер договору", "DocNumberEdit"},
        {Contract, Twin, duplicate, "DocNumberEdit"},
        {Project, Set("dc_number='5'") + Then + Twin, duplicate, "DocNumberEdit"},
        {Contract, Set("dc_term=null, dc_date_finish=null"), "Не введено ані терміну дії, ані дати закінчення договору",
         "DocTermDaysEdit"},
        {Project, Set("dc_term=null, dc_date_finish=curdate() + interval 9 day"), "Не введено термін дії договору",
         "DocTermDaysEdit", "DocTermDaysRB"},
        {Project, Set("dc_term=0"), "Термін дії повинен бути додатнім числом", "DocTermDaysEdit"},
        {Project, ZeroTermKind + Set("dc_term=-1"), "Термін дії повинен бути невід'ємним числом", "DocTermDaysEdit"},
        {Project, "", "Не введено дату закінчення договору", "DocTermDatePicker", "DocTermDateRB"},
        {Project, Set("dc_term=null, dc_date_finish=curdate()"),
         "Дата закінчення договору повинна бути пізніша за дату договору", "DocTermDatePicker"},
        {Project, ZeroTermKind + Set("dc_term=null, dc_date_finish=curdate() - interval 1 day"),
         "Дата закінчення договору повинна бути не раніша за дату договору", "DocTermDatePicker"},
        {Contract, Set("dc_of_bank_account=''"), "Не введено банківський рахунок виконавця", "OFBankAccountNumberEdit"},
        {Contract, Set("dc_of_bank_code=''"), "Не введено МФО банку виконавця", "OFBankCodeEdit"},
        {Agreement, Set("dc_ord_id=null"), "Не вказано особу, що підписує договір", "OrderEdit"},
        {Contract, Set("dc_ord_id=2"), "Особа, що підписує договір, відноситься до іншої організації-виконавця",
         "OrderEdit"},
        {Project, "update orders set ord_canceled=true",
         "Ви не можете створювати документи від такої особи, що підписує договір", "OrderEdit"},
        {Project, Set("dc_ord_id=7, dc_price=250000.01"),
         "Вказана особа не може підписувати документи на суму більше " + FormatFloat(",0.00", 250000) + " грн",
         "OrderEdit"},
        {Contract, Set("dc_price=null"), "Не введено суму за договором", "PriceEdit"},
        {Project, Set("dc_wk_id=null"), "Не введено вид робіт", "WorkKindCombo"},
        {Contract, SetKind("wk_ini", "min_price=2*500.5"),
         "Сума за договором не повинна бути менша за " + FormatFloat(",0.00", 1001) + " грн", "PriceEdit"},
    };
    for (const CCheckCase& check : cases)
        ExpectRefusal(check);
}

TEST_F(CardChecks, EachPartyCheckOpensThePersonsTab)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {"cust_kind=1, cust_name=''", "Не вибрано ПІБ", "CustNameEdit"},
        {"cust_name=''", "Не вибрано назву особи", "CustNameEdit"},
        {"cust_kind=null", "Не вибрано вид особи", "CustNameEdit"},
        {"cust_address=''", "Не введено адресу", "CustAddrEdit"},
        {"cust_kind=1, cust_code=''", "Не введено ані ІПН, ані паспорт", "CustCodeEdit"},
        {"cust_code=''", "Не введено код ЄДРПОУ", "CustCodeEdit"},
        {"cust_tax_payer=''", "Не введено вид платника податку", "CustTaxPayerCombo"},
        {"cust_authorization=''", "Не введено документ \"на підставі\"", "CustAuthorizationCombo"},
        {"cust_person_full=''", "Не введено повне ім'я та посаду особи, що укладає договір", "CustPersonFullEdit"},
        {"cust_person_name=''", "Не введено ім'я особи, що укладає договір", "CustPersonNameEdit"},
        {"cust_person_post=''", "Не введено посаду особи, що укладає договір", "CustPersonPostEdit"},
        {"cust_bank_account=''", "Не введено банківський рахунок", "CustBankAccountNumberEdit"},
        {"cust_bank_code=''", "Не введено МФО банку", "CustBankCodeEdit"},
    };
    for (const auto& [values, message, control] : cases) {
        // The phone '03' marks the spoilt party, so the check on the card can tell that this
        // party's tab was opened and no other.
        ExpectRefusal({Contract, SetThirdPerson("cust_phone='03', " + values), message, control}, [](QDialog& card) {
            for (const QLineEdit* phone : card.findChildren<QLineEdit*>("CustPhoneEdit"))
                EXPECT_EQ(phone->isVisible(), phone->text() == "03");
        });
    }
}

TEST_F(CardChecks, AScriptRefusesWithoutAMessageOfTheSaver)
{
    // The names of all parties are emptied too, which would normally be refused with a text. None
    // is expected here, and the focus goes to the field that the script's answer names.
    const QString personCheck = "function funcCheckPersonData(side, index: Integer): Variant; begin Result := False; "
                                "if (side = 2) and (index = 1) then Result := [False, 'DC_CUST_EMAIL']; end;";
    ExpectRefusal({Contract, SetKind("wk_script", personCheck) + Then + "update customers set cust_name=''", "",
                   "CustEmailEdit"});
    // Of the results tried here and in the next test only a Boolean True lets the document pass; a
    // non-empty text or the number 1 does not.
    for (const QString result : {"False", "Null", "'так'", "1"})
        ExpectRefusal(
            {Contract,
             SetKind("wk_script", "function funcCheckDocParameters: Variant; begin Result := " + result + "; end;"), "",
             ""});
}

TEST_F(CardChecks, WhatIsOnTheEdgeOfACheckPasses)
{
    // These sit just inside the limits. A project may be saved incomplete as long as it is not
    // registered, and an existing contract keeps a signer who has since been cancelled or limited
    // to 1. A minimum price of 1000 passes where 1001 was refused, and the twin's number is free
    // again when the dates are a day apart.
    const std::pair<TSubject, QString> cases[] = {
        {Project, Set("dc_term=null, dc_price=null, dc_ord_id=null, dc_of_bank_code=null") + Then +
                      "update customers set cust_name=null"},
        {Contract, ZeroTermKind + Set("dc_term=0, dc_date_finish=dc_date")},
        {Contract, SetKind("wk_ini", "min_price=1000")},
        {Contract, "update orders set ord_canceled=true, ord_max_price=1"},
        {Contract, Twin + Then + Set("dc_date=dc_date - interval 1 day")},
        {Contract, SetKind("wk_script", "function funcCheckDocParameters: Boolean; begin Result := True; end;")},
        {Agreement, ""},
    };
    for (const auto& [subject, spoiling] : cases) {
        const int result = WithCard(Prepare(subject, spoiling), DEM_Edit, [](QDialog& card) {
            // Gives the card a change to save without touching a checked field.
            Type(Find(&card, "CommentMemo"), "так");
            ClickButton(card, "BtnOk");
        });
        EXPECT_EQ(result, dcrSaved) << spoiling;
    }
}

TEST_F(CardChecks, EachConfirmationGivesItsTextAndNoKeepsTheCardOpen)
{
    const QString check = "Перевірте правильність заповнення усіх полів.\nПісля збереження ви не зможете їх виправити.";
    const QString goOn = "\nПродовжувати?";
    const auto number = [](QDialog& card) { Retype(Find(&card, "DocNumberEdit"), "77"); };

    // 250000 is exactly what signer 7 may sign, so no refusal comes, while 250000.01 was refused
    // above. Yesterday's date brings the first question, and the missing number adds a line to the
    // second.
    ExpectQuestions(Prepare(Project, Set("dc_date=curdate() - interval 1 day, dc_ord_id=7, dc_price=250000")),
                    DEM_New_From_Project,
                    {"Ви напевне бажаєте зареєструвати договір не поточною датою?",
                     check + "\nНомер документу буде згенеровано автоматично!" + goOn});
    // With today's date and a number typed in, just the general question remains. The number is
    // entered once and stays, because the card is not closed between rounds.
    ExpectQuestions(Prepare(Project, ""), DEM_New_From_Project, {check + goOn}, number);
    ExpectQuestions(Prepare(Contract, "delete from user_orders where uo_ord_id=7"), DEM_New_Addition,
                    {"У новій додатковій угоді ви не змінили ані дату закінчення, ані виконавця, ані суму.\n"
                     "Ви напевне бажає ввести таку угоду?",
                     check + goOn},
                    number);
    ExpectQuestions(Prepare(Contract, ""), DEM_Terminate,
                    {"Ви намагаєтесь розірвати договір, але не додали до нього жодного нового електронного документу.\n"
                     "Ви напевне бажаєте розірвати цей договір?"});
    ExpectQuestions(Prepare(Contract, ""), DEM_Complete,
                    {"Ви намагаєтесь встановити договір виконаним, але не додали до нього жодного нового електронного "
                     "документу.\nВи напевне бажаєте встановити цей договір виконаним?"});
    // Terminating an agreement asks nothing, unlike a contract, even though no electronic document
    // was added.
    ExpectQuestions(Prepare(Agreement, ""), DEM_Terminate, {});
}
