/*
 * Builds the one table of script functions that the processor registers, looks up and answers
 * from. Each entry joins a name, a declaration for the script engine and a lambda or function that
 * computes the answer from a CDocumentCall. The groups, some of them built in other files, are
 * merged once on first use. After that a call is a lookup by name followed by the entry's Answer.
 */
#include "app/printing/document/DocumentFunctions.h"

#include "app/data/Caches.h"

namespace {

// A draft without a number shows the placeholder word instead. A draft that already has a number,
// or an unnumbered document in another state, gives dc_number as it is.
QString Number(TCall call)
{
    const CDBDocument& document = call.Document();
    return document.dc_state == DB_DC_STATE_PROJECT && document.dc_number.isEmpty() ? "ПРОЕКТ" : document.dc_number;
}

QString QrText(TCall call)
{
    // Number 15 of 31 December 2026 gives "15#31.12.2026". With a null date the text ends at the
    // "#".
    return Number(call) + '#' + DocumentDateText(call.Document().dc_date);
}

CDBWorkKind WorkKind(TCall call)
{
    return FindWorkKind(WorkKinds, call.Document().dc_wk_id);
}

TDocumentFunctions HeadingFunctions()
{
    return {
        {"dc_id", ": Integer", "Повертає ID договору", [](TCall call) { return call.Document().dc_id; }},
        {"dc_number", ": String", "Повертає номер договору", Number},
        {"dc_date", ": TDateTime", "Повертає дату договору", [](TCall call) { return call.Document().dc_date; }},
        {"dc_date_finish", ": TDateTime", "Повертає дату закінчення договору",
         [](TCall call) { return call.Document().dc_date_finish; }},
        {"dc_term", ": Integer", "Повертає термін дії договору в днях",
         [](TCall call) { return call.Document().dc_term; }},
        {"dc_qr_text", ": String", "Повертає текст для QR-коду договору", QrText},
    };
}

TDocumentFunctions TermsFunctions()
{
    return {
        {"dc_price", ": Extended", "Повертає суму договору", [](TCall call) { return call.Document().dc_price; }},
        {"dc_op_name", ": String", "Повертає ім'я оператора, що зареєстрував договір",
         [](TCall call) { return call.Operator().u_name; }},
        {"dc_state", ": Integer", "Повертає стан договору", [](TCall call) { return call.Document().dc_state; }},
        {"dc_state_name", ": String", "Повертає назву стану договору",
         [](TCall call) { return DocumentStateName(call.Document().dc_state); }},
        {"dc_work_kind", ": Integer", "Повертає вид робіт договору",
         [](TCall call) { return call.Document().dc_wk_id; }},
        {"dc_work_kind_name", ": String", "Повертає коротку назву виду робіт договору",
         [](TCall call) { return WorkKind(call).wk_name; }},
        {"dc_work_kind_long_name", ": String", "Повертає повну назву виду робіт договору",
         [](TCall call) { return WorkKind(call).wk_long_name; }},
        {"dc_comment", ": String", "Повертає коментар до договору",
         [](TCall call) { return call.Document().dc_comment; }},
    };
}

TDocumentFunctions SettingFunctions()
{
    return {
        {"set_dc_value", "(param_name: String; value:Variant)",
         "Встановлює значення одного з полів документу (лише під час редагування)",
         [](TCall call) {
             call.SetValue();
             // A procedure has no result, but Answer must return something, hence the empty
             // Variant.
             return Variant();
         }},
    };
}

} // namespace

// The last character of the signature decides the keyword. ": Integer" after dc_id gives "function
// dc_id: Integer", while a signature that ends with its parameter list gives a procedure. A
// function without parameters therefore still needs its result type here.
CDocumentFunction::CDocumentFunction(const QString& name, const QString& signature, QString description, TAnswer answer)
    : Name(name), Declaration((signature.endsWith(')') ? "procedure " : "function ") + name + signature),
      Description(std::move(description)), Answer(std::move(answer))
{
}

const TDocumentFunctions& DocumentFunctions()
{
    // Built once and not changed afterwards, so the pointers that FindDocumentFunction hands out
    // stay valid.
    static const TDocumentFunctions functions = [] {
        TDocumentFunctions all;
        for (const auto group : {HeadingFunctions, ExecutorFunctions, CustomerFunctions, PartyFunctions, TermsFunctions,
                                 ParameterFunctions, EDocumentFunctions, EDocumentParameterFunctions, SettingFunctions})
            std::ranges::move(group(), std::back_inserter(all));
        return all;
    }();
    return functions;
}

const CDocumentFunction* FindDocumentFunction(const QString& name)
{
    // Only the requested name is lowered, so a table entry with a capital letter in its name would
    // never be found.
    const auto found = std::ranges::find(DocumentFunctions(), name.toLower(), &CDocumentFunction::Name);
    return found == DocumentFunctions().end() ? nullptr : &*found;
}

QString DocumentDateText(TDateTime date)
{
    return IS_DB_NULL(date) ? QString() : FormatDateTime("dd.mm.yyyy", date);
}
