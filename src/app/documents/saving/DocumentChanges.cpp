/*
 * Describes in words how two versions of a document differ, one line of text per difference.
 * Tables pair a comparison with its message, DescribeFields runs through them, and
 * DescribeDocumentChanges adds the parameters, the comment and the parties. The text is also used
 * as a test: it must be empty exactly when nothing that counts has changed, since the conflict
 * check relies on that.
 */
#include "app/documents/saving/DocumentChanges.h"

#include "app/documents/model/Parties.h"
#include "platform/runtime/Text.h"

#include <span>

namespace {

// One row of a table: when `Differ` answers true, `Text` is reported. A plain function pointer is
// enough because the members to compare are template arguments, which lets the tables be
// constexpr.
template <class Record>
struct CChangeLine {
    bool (*Differ)(const Record&, const Record&);
    const char* Text;
};

// True as soon as one of the listed members differs, so several members can share one message, as
// the three passport fields do.
template <auto... Members, class Record>
bool Differ(const Record& a, const Record& b)
{
    return ((a.*Members != b.*Members) || ...);
}

using D = CDBDocument;
// A field without a row goes unreported unless DescribeDocumentChanges compares it itself, as it
// does the comment. The `_curr` fields have no row, so recomputing them does not count as a change
// to the contract.
constexpr CChangeLine<D> DocumentLines[] = {
    {Differ<&D::dc_kind>, "Змінено вид документу"},
    {Differ<&D::dc_number>, "Змінено номер документу"},
    {Differ<&D::dc_date>, "Змінено дату документу"},
    {Differ<&D::dc_date_finish>, "Змінено дату закінчення договору"},
    {Differ<&D::dc_term>, "Змінено термін дії договору"},
    {Differ<&D::dc_dc_id_main>, "Змінено посилання на головний договір"},
    {Differ<&D::dc_of_id>, "Змінено виконавця"},
    {Differ<&D::dc_of_bank_account>, "Змінено банківський рахунок виконавця"},
    {Differ<&D::dc_of_bank_name>, "Змінено назву банку виконавця"},
    {Differ<&D::dc_of_bank_code>, "Змінено МФО банку виконавця"},
    {Differ<&D::dc_price>, "Змінено суму за договором"},
    {Differ<&D::dc_u_id>, "Змінено оператора, що створив документ"},
    {Differ<&D::dc_state>, "Змінено стан документу"},
    {Differ<&D::dc_ord_id>, "Змінено довільний документ оператора, що створив документ"},
    {Differ<&D::dc_wk_id>, "Змінено вид робіт"},
};

using C = CDBCustomer;
// These texts end in a space or in a preposition and a space because the side's name is appended
// to them. `cust_side` needs no row, as only persons of the same side are compared.
constexpr CChangeLine<C> PersonLines[] = {
    {Differ<&C::cust_kind>, "Змінено вид особи "},
    {Differ<&C::cust_name>, "Змінено ім'я/назву "},
    {Differ<&C::cust_address>, "Змінено адресу "},
    {Differ<&C::cust_code>, "Змінено ІПН/ЄДРПОУ "},
    {Differ<&C::cust_code_tax>, "Змінено ІПН (для юр.особи) "},
    {Differ<&C::cust_passport, &C::cust_passport_authority, &C::cust_passport_date>, "Змінено паспорт "},
    {Differ<&C::cust_tax_payer>, "Змінено вид платника податку для "},
    {Differ<&C::cust_authorization>, "Змінено документ \"на підставі\" "},
    {Differ<&C::cust_person_full>, "Змінено повне ім'я з посадою особи, що укладає договір для "},
    {Differ<&C::cust_person_name>, "Змінено ПІБ особи, що укладає договір для "},
    {Differ<&C::cust_person_post>, "Змінено посаду особи, що укладає договір для "},
    {Differ<&C::cust_bank_account>, "Змінено банківський рахунок "},
    {Differ<&C::cust_bank_name>, "Змінено назву банку "},
    {Differ<&C::cust_bank_code>, "Змінено МФО банку "},
    {Differ<&C::cust_phone>, "Змінено телефон "},
    {Differ<&C::cust_email>, "Змінено e-mail "},
    {Differ<&C::cust_contact>, "Змінено контактну особу "},
    {Differ<&C::cust_mail_address>, "Змінено адресу для листування "},
};

// `ending` goes between the message and the line break; it is empty for the document's own fields.
template <class Record>
QString DescribeFields(std::span<const CChangeLine<Record>> lines, const Record& a, const Record& b,
                       const QString& ending)
{
    QString text;
    for (const CChangeLine<Record>& line : lines) {
        if (line.Differ(a, b))
            text += line.Text + ending + '\n';
    }
    return text;
}

QString DescribeSide(int side, const std::vector<CDBCustomer>& newer, const std::vector<CDBCustomer>& older)
{
    // The executor is the first side of a contract.
    const QString sideText = "сторони " + QString::number(side + 1);
    const int newCount = CountSidePersons(side, newer);
    const int oldCount = CountSidePersons(side, older);
    QString text = newCount == oldCount ? QString() : "Змінено кількість осіб " + sideText + '\n';
    // Persons are paired by their order within the side, so swapping two different persons reports
    // changes for both. With three persons now and two before, the count line appears and the
    // first two pairs are compared, while the third person is not described.
    for (int n = 0; n < std::min(newCount, oldCount); ++n)
        text += DescribeCustomerChanges(newer[FindSidePerson(side, n, newer)], older[FindSidePerson(side, n, older)],
                                        sideText);
    return text;
}

bool HasThirdParty(const CDocumentVersion& version)
{
    return CountSidePersons(DB_CUST_SIDE_THIRD, version.Parties) > 0;
}

// Makes the order and repetition of lines irrelevant: "b=2", "a=1", "a=1" gives the same list as
// "a=1", "b=2".
QStringList SortedLines(const QString& text)
{
    QStringList lines = SplitLines(text);
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

} // namespace

QString DescribeDocumentChanges(const CDocumentVersion& newer, const CDocumentVersion& older)
{
    // The record type is spelled out because it cannot be deduced through the conversion from an
    // array to a span.
    QString text = DescribeFields<CDBDocument>(DocumentLines, newer.Document, older.Document, {});
    if (!SameParamsText(newer.ParamsText, older.ParamsText))
        text += "Змінено додаткові параметри\n";
    if (newer.Document.dc_comment != older.Document.dc_comment)
        text += "Змінено коментар\n";
    // Compares presence, not numbers. Going from no third party to one yields this line and also
    // the count line from DescribeSide; going from one to two yields only the latter.
    if (HasThirdParty(newer) != HasThirdParty(older))
        text += "Змінено кількість сторін договору\n";
    for (const int side : {DB_CUST_SIDE_CUSTOMER, DB_CUST_SIDE_THIRD})
        text += DescribeSide(side, newer.Parties, older.Parties);
    return text;
}

QString DescribeCustomerChanges(const CDBCustomer& newer, const CDBCustomer& older, const QString& sideText)
{
    return DescribeFields<CDBCustomer>(PersonLines, newer, older, sideText);
}

bool SameParamsText(const QString& a, const QString& b)
{
    return SortedLines(a) == SortedLines(b);
}

// Each part brings its own leading space, so the result can directly follow a noun. A document
// numbered 12 without a date gives " №12", and one with neither gives an empty text.
QString DateAndNumberText(const CDBDocument& document)
{
    QString text;
    if (!IS_DB_NULL(document.dc_date))
        text += " від " + FormatDateTime("dd.mm.yyyy", document.dc_date);
    if (!document.dc_number.isEmpty())
        text += " №" + document.dc_number;
    return text;
}
