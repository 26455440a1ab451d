/*
 * Checks a draft before it is written and collects the questions the operator still has to answer.
 * A built-in check reports its first fault through FailIf or CheckPerson, which focus the field
 * and throw, while the script checks return false and Run passes that on. Two values fixed in the
 * constructor steer the checks: FComplete turns on the demands for missing data, and FCheckDate
 * stands in for a date not yet entered. SaveQuestions is separate from the class: it shows nothing
 * itself and only returns texts.
 */
#include "app/documents/saving/DocumentChecks.h"

#include "Common/VariantRoutines.h"
#include "app/data/DBOrganisations.h"
#include "app/data/Login.h"
#include "app/documents/model/CurrentValues.h"
#include "app/documents/model/Parties.h"
#include "app/documents/saving/Conflicts.h"
#include "app/documents/saving/SavePlan.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Variant.h"

namespace {

using enum TDocumentField;

// Prices are doubles, so limits are compared with a little slack: with a limit of 1000, a price of
// 1000.0000005 still passes and 1000.01 is refused.
constexpr double PriceTolerance = 0.000001;

// One rule, already evaluated for one person. Field and Message point to string literals, so a row
// stays valid after PersonChecks has returned.
struct CPersonCheck {
    bool Faulty;
    const char* Field;
    const char* Message;
};

// The order of the rows is the order of reporting, because CheckPerson throws on the first faulty
// one. A person whose kind is null fails on the first row. The legalLacks rows concern legal
// persons only, and a natural person needs either a code or a passport, not both.
std::vector<CPersonCheck> PersonChecks(const CDBCustomer& person)
{
    const bool natural = person.cust_kind == DB_PERSON_KIND_NATURAL;
    const auto legalLacks = [&](const QString& text) {
        return person.cust_kind == DB_PERSON_KIND_LEGAL && text.isEmpty();
    };
    return {
        {IS_DB_NULL(person.cust_kind), "person_kind", "Не вибрано вид особи"},
        {person.cust_name.isEmpty(), "person_name", natural ? "Не вибрано ПІБ" : "Не вибрано назву особи"},
        {person.cust_address.isEmpty(), "person_address", "Не введено адресу"},
        {natural && person.cust_code.isEmpty() && person.cust_passport.isEmpty(), "person_code",
         "Не введено ані ІПН, ані паспорт"},
        {legalLacks(person.cust_code), "person_code", "Не введено код ЄДРПОУ"},
        {legalLacks(person.cust_tax_payer), "person_tax_payer", "Не введено вид платника податку"},
        {legalLacks(person.cust_authorization), "person_authorization", "Не введено документ \"на підставі\""},
        {legalLacks(person.cust_person_full), "person_person_full",
         "Не введено повне ім'я та посаду особи, що укладає договір"},
        {legalLacks(person.cust_person_name), "person_person_name", "Не введено ім'я особи, що укладає договір"},
        {legalLacks(person.cust_person_post), "person_person_post", "Не введено посаду особи, що укладає договір"},
        {legalLacks(person.cust_bank_account), "person_bank_account", "Не введено банківський рахунок"},
        {legalLacks(person.cust_bank_code), "person_bank_code", "Не введено МФО банку"},
    };
}

QString AmountText(double amount)
{
    return FormatFloat(",0.00", amount) + " грн";
}

// Authority is looked up for today's date, not for the date of the document.
bool OperatorHasSigner(int ord_id, int of_id)
{
    return std::ranges::count(DBLoadUserOrders(CurrentUser.u_id, of_id, ::Date(), true), ord_id, &CDBOrder::ord_id) > 0;
}

// A null finish date or price means that the agreement leaves that value alone; the executor is
// compared with the main contract instead.
bool AgreementChangesNothing(const CDocumentDraft& draft)
{
    const CDBDocument& agreement = draft.dbDocument;
    return IS_DB_NULL(agreement.dc_date_finish) && IS_DB_NULL(agreement.dc_price) &&
           SameExecutor(agreement, draft.dbMainDocument);
}

} // namespace

// FDocument refers into the draft, so the draft must outlive this object. FState is a copy, so the
// rules stay the same during a run even if focusing changes the card. A numbered creation without
// a date is checked as of today; in other cases a null date stays null, and the end date is then
// not compared with it.
CDocumentChecks::CDocumentChecks(const CDocumentDraft& draft, CSaverCard& card, bool registering)
    : FDraft(draft), FDocument(draft.dbDocument), FCard(card), FState(card.GetCardState()), FRegistering(registering),
      FComplete(registering || !draft.IsProject()),
      FCheckDate(IS_DB_NULL(FDocument.dc_date) && IsNumberedCreation(draft, registering) ? ::Date() : FDocument.dc_date)
{
}

// The order decides which fault the operator sees first. The document script comes last, so it
// runs only on a draft that has passed everything before it. A refusal by the person script stops
// the run at once, so no second message follows the script's own.
bool CDocumentChecks::Run()
{
    CheckDateAndNumber();
    CheckTerm();
    CheckBankAccount();
    CheckSigner();
    if (!CheckParties())
        return false;
    CheckPriceAndWorkKind();
    return CheckByScript();
}

// The message is built by the caller even when nothing is faulty, so its arguments must be valid
// in both cases. Focus has to move before the throw, which leaves the whole run.
void CDocumentChecks::FailIf(bool faulty, TDocumentField field, const QString& message)
{
    if (!faulty)
        return;
    FCard.FocusField(field);
    throw Exception(message);
}

void CDocumentChecks::CheckDateAndNumber()
{
    // Only a document that is already registered must have its own date and number here; a project
    // or a new contract may still lack them.
    const bool givenByOperator = !FDraft.IsProject() && !FDraft.IsCreationMode();
    FailIf(givenByOperator && IS_DB_NULL(FDocument.dc_date), TDocumentField::Date, "Не введено дату");

    const bool unnumbered = FDocument.dc_number.isEmpty();
    if (FDraft.IsAgreement())
        FailIf(unnumbered && (FDraft.EditMode == DEM_New_Addition || FDraft.EditMode == DEM_Edit), Number,
               "Не введено номер угоди");
    else
        FailIf(unnumbered && givenByOperator, Number, "Не введено номер договору");

    // The duplicate search needs the date that will be stored, and the draft is read-only here, so
    // a copy carries it.
    CDBDocument dated = FDocument;
    dated.dc_date = FCheckDate;
    const QString duplicate = FindDuplicateNumber(dated, FDraft.EditMode);
    FailIf(!duplicate.isEmpty(), Number, duplicate);
}

void CDocumentChecks::CheckTerm()
{
    // Missing values are faults only for a complete document, but a term or an end date that has
    // been entered is checked for range even in an unfinished project.
    const bool required = FComplete && FState.TermRequired;
    const bool hasDays = !IS_DB_NULL(FDocument.dc_term);
    const bool hasEnd = !IS_DB_NULL(FDocument.dc_date_finish);
    FailIf(required && !hasDays && !hasEnd, TermDays, "Не введено ані терміну дії, ані дати закінчення договору");
    FailIf(required && FState.TermInDays && !hasDays, TermDays, "Не введено термін дії договору");

    // With shortest = 1, a contract of 1 March may end on 2 March at the earliest; with 0 it may
    // end on 1 March itself.
    const bool zeroAllowed = AllowsZeroTerm();
    const int shortest = zeroAllowed ? 0 : 1;
    FailIf(hasDays && FDocument.dc_term < shortest, TermDays,
           zeroAllowed ? "Термін дії повинен бути невід'ємним числом" : "Термін дії повинен бути додатнім числом");

    FailIf(required && FState.TermToDate && !hasEnd, TermDate, "Не введено дату закінчення договору");
    // An agreement's end date is measured from the main contract's date, not from its own.
    const TDateTime start = FDraft.IsAgreement() ? FDraft.dbMainDocument.dc_date : FCheckDate;
    FailIf(hasEnd && !IS_DB_NULL(start) && FDocument.dc_date_finish < start + shortest, TermDate,
           zeroAllowed ? "Дата закінчення договору повинна бути не раніша за дату договору"
                       : "Дата закінчення договору повинна бути пізніша за дату договору");
}

void CDocumentChecks::CheckBankAccount()
{
    FailIf(FComplete && FDocument.dc_of_bank_account.isEmpty(), BankAccount,
           "Не введено банківський рахунок виконавця");
    FailIf(FComplete && FDocument.dc_of_bank_code.isEmpty(), BankCode, "Не введено МФО банку виконавця");
}

void CDocumentChecks::CheckSigner()
{
    // An unfinished project may go without a signer, and the remaining tests need one, so the
    // method ends here in either case.
    if (IS_DB_NULL(FDocument.dc_ord_id))
        return FailIf(FComplete, Signer, "Не вказано особу, що підписує договір");

    const CDBOrder order = DBLoadOrder(FDocument.dc_ord_id);
    FailIf(order.ord_of_id != FDocument.dc_of_id, Signer,
           "Особа, що підписує договір, відноситься до іншої організації-виконавця");

    // What was signed once stays valid when the signer's authority has since run out.
    const CDBDocument& original = FDraft.dbDocumentOriginal;
    // Changing the signer of a registered document counts as signing now, but changing the signer
    // of an unregistered project does not.
    const bool signedNow = FDraft.IsCreationMode() || FDraft.EditMode == DEM_New_Addition || FRegistering ||
                           (!FDraft.IsProject() && FDocument.dc_ord_id != original.dc_ord_id);
    FailIf(signedNow && !OperatorHasSigner(FDocument.dc_ord_id, FDocument.dc_of_id), Signer,
           "Ви не можете створювати документи від такої особи, що підписує договір");

    // A new price is held against the signer's limit even if the signer is unchanged. With a limit
    // of 50000, raising 40000 to 60000 is refused, while an old 60000 that nobody touches stays.
    const bool repriced = !FDraft.IsProject() && FDocument.dc_price != original.dc_price;
    if ((signedNow || repriced) && !IS_DB_NULL(order.ord_max_price) && !IS_DB_NULL(FDocument.dc_price))
        FailIf(FDocument.dc_price > order.ord_max_price + PriceTolerance, Signer,
               "Вказана особа не може підписувати документи на суму більше " + AmountText(order.ord_max_price));
}

bool CDocumentChecks::CheckParties()
{
    if (FDraft.IsAgreement() || !FComplete || !FState.PartiesEditable)
        return true;
    // A script that mentions this function replaces the built-in person checks entirely; the two
    // are not combined.
    const bool scriptDecides = ScriptMentions("funcCheckPersonData");
    for (const int side : {DB_CUST_SIDE_CUSTOMER, DB_CUST_SIDE_THIRD}) {
        for (int index = 0; index < CountSidePersons(side, FDraft.dbCustomers); ++index) {
            if (!scriptDecides)
                CheckPerson(side, index);
            else if (!CheckPersonByScript(side, index))
                return false;
        }
    }
    return true;
}

// The script refuses only with an array whose first item is false; any other answer, even an empty
// array, accepts the person. An answer of (False, "person_code") focuses that field, and (False)
// alone refuses without moving the focus. CheckByScript is the stricter one.
bool CDocumentChecks::CheckPersonByScript(int side, int index)
{
    const Variant result =
        FDraft.RunScriptCheck(QString("funcCheckPersonData(%1,%2)").arg(side).arg(index), FRegistering);
    if (!result.IsArray() || result.Items().empty() || VariantToBoolDef(result.Items()[0], true))
        return true;
    if (result.Items().size() > 1)
        FCard.FocusPersonField(VariantToStr(result.Items()[1]), side, index);
    return false;
}

void CDocumentChecks::CheckPerson(int side, int index)
{
    // The index counts within one side, and FindSidePerson turns it into a position in
    // dbCustomers. It must be below CountSidePersons for that side, which the loop in CheckParties
    // ensures.
    for (const CPersonCheck& check :
         PersonChecks(FDraft.dbCustomers[FindSidePerson(side, index, FDraft.dbCustomers)])) {
        if (!check.Faulty)
            continue;
        FCard.FocusPersonField(check.Field, side, index);
        throw Exception(check.Message);
    }
}

void CDocumentChecks::CheckPriceAndWorkKind()
{
    const bool hasPrice = !IS_DB_NULL(FDocument.dc_price);
    FailIf(FComplete && FState.PriceRequired && !hasPrice, Price, "Не введено суму за договором");
    // The work kind and the minimum price below concern contracts only.
    if (FDraft.IsAgreement())
        return;
    FailIf(FComplete && IS_DB_NULL(FDocument.dc_wk_id), WorkKind, "Не введено вид робіт");

    // Without the setting the result is null and there is no minimum. With one, even an unfinished
    // project is held to it once it has a price.
    const double minimum = VariantToDoubleDef(EvaluateSetting("min_price"), DB_NULL_DOUBLE);
    if (hasPrice && !IS_DB_NULL(minimum))
        FailIf(FDocument.dc_price < minimum - PriceTolerance, Price,
               "Сума за договором не повинна бути менша за " + AmountText(minimum));
}

bool CDocumentChecks::CheckByScript()
{
    if (FDraft.IsAgreement() || !FComplete || !ScriptMentions("funcCheckDocParameters"))
        return true;
    const Variant result = FDraft.RunScriptCheck("funcCheckDocParameters()", FRegistering);
    // Only a Boolean True lets the document pass; a number or a text is no answer.
    return result.Type() == varBoolean && result.ToBool();
}

// The setting's text is an expression that the script engine evaluates, so the result can have any
// type and callers convert it with a default.
Variant CDocumentChecks::EvaluateSetting(const QString& key) const
{
    const QString expression = FDraft.GetWorkKindParam(key);
    return expression.isEmpty() ? Null() : FDraft.RunScriptCheck(expression, FRegistering);
}

// Zero days are allowed exactly when the work kind's own default term is zero. A date is ruled out
// before the conversion, and a missing setting falls back to DB_NULL_INT, so at least one day is
// then required.
bool CDocumentChecks::AllowsZeroTerm() const
{
    const Variant termDefault = EvaluateSetting("term_default");
    return termDefault.Type() != varDate && VariantToIntDef(termDefault, DB_NULL_INT) == 0;
}

// Plain case-sensitive text search; the script is not run for it, so the function's name must be
// spelled there exactly as here.
bool CDocumentChecks::ScriptMentions(const QString& function) const
{
    return FDraft.GetWorkKind().wk_script.contains(function);
}

// An ordinary edit of a registered contract gives an empty list and is saved without a question.
QStringList SaveQuestions(const CDocumentDraft& draft, bool registering)
{
    const CDBDocument& document = draft.dbDocument;
    const bool newContract = IsNumberedCreation(draft, registering);
    const bool newAgreement = draft.EditMode == DEM_New_Addition;
    const bool closedUnattested = !draft.IsAgreement() && !draft.IsProject() && !AddsEDocument(draft);

    QStringList questions;
    // An undated contract gets no question here, because a numbered creation without a date is
    // treated as dated today.
    if (newContract && !IS_DB_NULL(document.dc_date) && document.dc_date != ::Date())
        questions += "Ви напевне бажаєте зареєструвати договір не поточною датою?";
    if (draft.EditMode == DEM_Terminate && closedUnattested)
        questions += "Ви намагаєтесь розірвати договір, але не додали до нього жодного нового електронного документу.\n"
                     "Ви напевне бажаєте розірвати цей договір?";
    if (draft.EditMode == DEM_Complete && closedUnattested)
        questions += "Ви намагаєтесь встановити договір виконаним, але не додали до нього жодного нового електронного "
                     "документу.\nВи напевне бажаєте встановити цей договір виконаним?";
    if (newAgreement && AgreementChangesNothing(draft))
        questions += "У новій додатковій угоді ви не змінили ані дату закінчення, ані виконавця, ані суму.\n"
                     "Ви напевне бажає ввести таку угоду?";
    // Added last, so the general confirmation follows the specific warnings.
    if (newContract || newAgreement) {
        QString text = "Перевірте правильність заповнення усіх полів.\nПісля збереження ви не зможете їх виправити.";
        if (newContract && document.dc_number.isEmpty())
            text += "\nНомер документу буде згенеровано автоматично!";
        questions += text + "\nПродовжувати?";
    }
    return questions;
}
