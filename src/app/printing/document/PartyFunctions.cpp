/*
 * Answers script questions about the sides of the document. PartyFields lists what can be asked,
 * and each entry carries a TSummary that reduces a list of parties to one result.
 * CustomerFunctions and PartyFunctions turn that list into two families of script functions, the
 * first fixed to the customer's side and the second taking side and place as arguments. The
 * executor is not among the customer records, so it is converted to a temporary party and then
 * goes through the same summaries.
 */
#include "app/data/OwnedFirmRoutines.h"
#include "app/printing/document/DocumentFunctions.h"
#include "platform/runtime/Text.h"

namespace {

// CDocumentCall::Parties accepts only sides above 0, so this side has to be handled apart wherever
// a side is an argument.
constexpr int ExecutorSide = 0;

using TParties = std::vector<const CDBCustomer*>;
using TSummary = std::function<Variant(const TParties& parties)>;

/// What scripts can ask about one party, or about all of a side. Each gives the functions dc_person_NAME and, unless it
/// is a list form of another, dc_cust_NAME.
struct CPartyField {
    QString Name;
    QString Type;
    /// The pieces of the description.
    QString Subject;
    // Closes the description in PartyFunctions; CustomerFunctions does not use it.
    QString Ending;
    // Must cope with an empty list, which is what an unknown side or a place past the last party
    // gives.
    TSummary Summarise;
    QString Legend = {};
};

/// An empty field keeps its place between the separators.
TSummary PartyFieldText(std::function<QString(const CDBCustomer&)> read)
{
    // Three parties of which the second has no phone give "111; ; 333", so places match across
    // different fields. No parties give empty text.
    return [read = std::move(read)](const TParties& parties) {
        QStringList texts;
        for (const CDBCustomer* party : parties)
            texts << read(*party);
        return texts.join("; ");
    };
}

/// The largest; a null kind counts as 0.
int PartyKind(const TParties& parties)
{
    // Stays null only when there are no parties. Kinds 1 and 2 give 2, and a single null kind
    // gives 0.
    int kind = DB_NULL_INT;
    for (const CDBCustomer* party : parties)
        kind = std::max({kind, party->cust_kind, 0});
    return kind;
}

/// The latest.
TDateTime PartyPassportDate(const TParties& parties)
{
    TDateTime latest = DB_NULL_DATE;
    for (const CDBCustomer* party : parties)
        if (const TDateTime date = party->cust_passport_date;
            !IS_DB_NULL(date) && (IS_DB_NULL(latest) || date > latest))
            latest = date;
    return latest;
}

QString KindText(const CDBCustomer& party)
{
    return QString::number(party.cust_kind);
}

QString PassportDateText(const CDBCustomer& party)
{
    return DocumentDateText(party.cust_passport_date);
}

// Joins number, authority and date, leaving out what is missing. Number "АА 1", authority "РВ" and
// 31.12.2026 give "АА 1 виданий РВ 31.12.2026р."; without the number the text starts at "виданий".
// When both authority and date are missing, the number stands alone.
QString PassportText(const CDBCustomer& party)
{
    const QString date = PassportDateText(party);
    QString text = party.cust_passport;
    if (date.isEmpty() && party.cust_passport_authority.isEmpty())
        return text;
    text += text.isEmpty() ? "виданий " : " виданий ";
    if (!party.cust_passport_authority.isEmpty())
        text += Trim(party.cust_passport_authority) + ' ';
    return date.isEmpty() ? text : text + date + "р.";
}

QString BankAccountText(const CDBCustomer& party)
{
    return FormatBankAccountText(party.cust_bank_account, party.cust_bank_name);
}

CPartyField TextField(const QString& name, const QString& subject, std::function<QString(const CDBCustomer&)> read)
{
    // The bracket closes the one that PartyFunctions opens before its explanation of sides and
    // places.
    return {name, "String", subject, ")", PartyFieldText(std::move(read))};
}

std::vector<CPartyField> PartyFields()
{
    // The legend is shared by both forms of the kind and follows the subject in their
    // descriptions.
    const QString kinds = ": 1 - фізична особа, 2 - юридична особа, Empty - невідомо";
    // The names become parts of script function names, so renaming one breaks templates that call
    // it. Text fields already list all parties, while kind and passport_date reduce them to one
    // value and so have a separate "_list" form.
    return {
        {"kind", "Integer", "вид", " [повертає найбільший])", PartyKind, kinds},
        {"kind_list", "String", "вид", " [повертає перелік]", PartyFieldText(KindText), kinds},
        TextField("name", "назву/ім'я", &CDBCustomer::cust_name),
        TextField("address", "адресу", &CDBCustomer::cust_address),
        TextField("code", "ІПН/код ЄДРПОУ", &CDBCustomer::cust_code),
        TextField("passport", "паспорт (номер, дату та ким видано)", PassportText),
        TextField("passport_number", "паспорт", &CDBCustomer::cust_passport),
        {"passport_date", "TDateTime", "дату видачі паспорту", " [повертає останній])", PartyPassportDate},
        {"passport_date_list", "String", "дату видачі паспорту", " [повертає перелік])",
         PartyFieldText(PassportDateText)},
        TextField("passport_authority", "ким виданий паспорт", &CDBCustomer::cust_passport_authority),
        TextField("code_tax", "ІПН (для юр.особи)", &CDBCustomer::cust_code_tax),
        TextField("tax_payer", "вид платника податку для", &CDBCustomer::cust_tax_payer),
        TextField("authorization", "довіренність", &CDBCustomer::cust_authorization),
        TextField("bank_account", "банківський рахунок та банк", BankAccountText),
        TextField("bank_account_number", "банківський рахунок", &CDBCustomer::cust_bank_account),
        TextField("bank_name", "назву банку", &CDBCustomer::cust_bank_name),
        TextField("bank_code", "МФО банку", &CDBCustomer::cust_bank_code),
        TextField("phone", "телефон", &CDBCustomer::cust_phone),
        TextField("email", "e-mail", &CDBCustomer::cust_email),
        TextField("contact", "контактну особу", &CDBCustomer::cust_contact),
        TextField("mail_address", "адресу для листування", &CDBCustomer::cust_mail_address),
        TextField("person_full", "посаду та ім'я (в родовому відмінку) особи, що має право укладати договори, для",
                  &CDBCustomer::cust_person_full),
        TextField("person_name", "ім'я особи, що має право укладати договори, для", &CDBCustomer::cust_person_name),
        TextField("person_post", "посаду особи, що має право укладати договори, для", &CDBCustomer::cust_person_post),
    };
}

/// The executor has no passport, contact person or postal address.
CDBCustomer ExecutorAsParty(TCall call)
{
    // Called without a level, so this is the executor itself and not an organisation above it.
    const CDBOwnedFirm& firm = call.Executor();
    CDBCustomer party;
    party.cust_kind = firm.of_kind;
    party.cust_name = firm.of_name;
    party.cust_address = firm.of_address;
    party.cust_code = firm.of_edrpou;
    party.cust_code_tax = firm.of_code_tax;
    party.cust_tax_payer = firm.of_tax_payer;
    party.cust_phone = firm.of_phone;
    party.cust_email = firm.of_email;
    // Bank details come from the document and the signer's data from the order, as in the dc_exec
    // functions, so both families agree.
    party.cust_bank_account = call.Document().dc_of_bank_account;
    party.cust_bank_name = call.Document().dc_of_bank_name;
    party.cust_bank_code = call.Document().dc_of_bank_code;
    party.cust_authorization = call.Signer().ord_authorization;
    party.cust_person_full = call.Signer().ord_person_full;
    party.cust_person_name = call.Signer().ord_person_name;
    party.cust_person_post = call.Signer().ord_person_post;
    return party;
}

Variant AnswerForSide(const CPartyField& field, TCall call)
{
    const int side = call.IntegerArgument(0), index = call.IntegerArgument(1);
    // The executor is a single party, at place 0 or under a negative index for all. A higher place
    // goes to Parties, which finds nobody on side 0, and the summary of an empty list is returned.
    if (side != ExecutorSide || index > 0)
        return field.Summarise(call.Parties(side, index));
    // The summary receives a pointer to this local, which is enough because it returns a finished
    // value and keeps no pointer.
    const CDBCustomer executor = ExecutorAsParty(call);
    // Unlike a party's, the executor's null kind stays null.
    return field.Name == "kind" ? executor.cust_kind : field.Summarise({&executor});
}

int CountSides(TCall call)
{
    // Executor and customer are counted even when no customer is recorded; one party on the third
    // side makes it 3.
    return call.Parties(DB_CUST_SIDE_THIRD).empty() ? 2 : 3;
}

int CountInSide(TCall call)
{
    const int side = call.IntegerArgument(0);
    // The executor counts as one person without a lookup. A side that nobody belongs to gives 0.
    return side == ExecutorSide ? 1 : static_cast<int>(call.Parties(side).size());
}

} // namespace

TDocumentFunctions CustomerFunctions()
{
    TDocumentFunctions functions;
    for (const CPartyField& field : PartyFields())
        if (!field.Name.endsWith("_list"))
            functions.emplace_back(
                "dc_cust_" + field.Name, ": " + field.Type,
                "Повертає " + field.Subject + " замовника договору" + field.Legend,
                [field](TCall call) { return field.Summarise(call.Parties(DB_CUST_SIDE_CUSTOMER)); });
    return functions;
}

TDocumentFunctions PartyFunctions()
{
    TDocumentFunctions functions = {
        {"dc_persons_count", ": Integer", "Повертає кількість сторін договору: 2 чи 3", CountSides},
        {"dc_persons_count_in_side", "(side: Integer): Integer",
         "Повертає кількість осіб для сторони договору: 0 - виконавець, 1  - замовник, 2 - платник", CountInSide},
    };
    // Here the list forms are included. The entry "name" becomes dc_person_name(pers_side:
    // Integer; pers_index:Integer = -1): String, and the default index asks for all parties of the
    // side.
    for (const CPartyField& field : PartyFields())
        functions.emplace_back(
            "dc_person_" + field.Name, "(pers_side: Integer; pers_index:Integer = -1): " + field.Type,
            "Повертає " + field.Subject + " сторони договору" + field.Legend +
                " (Сторони: 0 - виконавець, 1  - замовник, 2 - платник; індекс - порядковий номер особи, -1 - усі" +
                field.Ending,
            [field](TCall call) { return AnswerForSide(field, call); });
    return functions;
}
