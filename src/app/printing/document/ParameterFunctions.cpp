/*
 * Reads the additional parameters of the document and of its e-documents for scripts. Both kinds
 * come as a list of declared names plus stored text, and share StoredValue for the lookup and a
 * TConversion for the result type. The name is checked against the declared ones before the text
 * is searched. The two "has" functions let a template test a name first, since asking for the
 * value of an undeclared one throws.
 */
#include "Common/numbers/NumberText.h"
#include "app/printing/document/DocumentFunctions.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace {

using CParameters = CDocumentCall::CParameters;
using TConversion = Variant (*)(const QString& stored);

/// A stored value keeps its line breaks as pilcrows.
Variant AsText(const QString& stored)
{
    // replace() edits in place, so it works on a copy of the constant argument.
    return QString(stored).replace(u'¶', u'\n');
}

Variant AsInteger(const QString& stored)
{
    // Text that is no integer becomes null rather than an error: " 42 " gives 42, and "abc" gives
    // DB_NULL_INT.
    return StrToIntDef(Trim(stored), DB_NULL_INT);
}

Variant AsNumber(const QString& stored)
{
    return str_ToDoubleDef(Trim(stored), DB_NULL_DOUBLE);
}

Variant AsDateTime(const QString& stored)
{
    return StrToDateTimeFixedFormat(Trim(stored), DB_NULL_DATE);
}

bool Declares(const CParameters& parameters, const QString& name)
{
    return parameters.Names.contains(name, Qt::CaseInsensitive);
}

QString StoredValue(const CParameters& parameters, const QString& name, const QString& unknownMessage)
{
    // Throwing here makes a misspelt name in a template show up at once, instead of printing as if
    // the value were blank. The name is appended directly, so the message passed in must end with
    // a space.
    if (!Declares(parameters, name))
        throw Exception(unknownMessage + name);
    return TStringList::FromText(parameters.Text).GetValue(name);
}

CDocumentFunction::TAnswer OfDocument(TConversion convert)
{
    // The conversion is a plain function pointer, so copying it into the answer leaves nothing
    // that could dangle.
    return [convert](TCall call) {
        return convert(
            StoredValue(call.Parameters(), call.TextArgument(0), "Невідомий додатковий параметр в документі "));
    };
}

/// An e-document that is not there has empty values, whatever their names.
CDocumentFunction::TAnswer OfEDocument(TConversion convert)
{
    return [convert](TCall call) {
        // The e-document number is the first argument, so the parameter name is the second one
        // here, while for the document it is the first.
        const auto parameters = call.EDocumentParameters();
        if (!parameters)
            return convert({});
        return convert(
            StoredValue(*parameters, call.TextArgument(1), "Невідомий додатковий параметр в електронному документі "));
    };
}

bool EDocumentDeclares(TCall call)
{
    const auto parameters = call.EDocumentParameters();
    // A number out of range answers false, and the name is then not looked at.
    return parameters && Declares(*parameters, call.TextArgument(1));
}

} // namespace

TDocumentFunctions ParameterFunctions()
{
    // These entries differ just in the conversion; the lookup and its error are the same for all
    // four value functions.
    return {
        {"dc_has_ext_param", "(param_name: String): Boolean",
         "Повертає ознаку припустимості вказаного додаткового параметру документа",
         [](TCall call) { return Declares(call.Parameters(), call.TextArgument(0)); }},
        {"dc_ext_param", "(param_name: String): String", "Повертає значення вказаного додаткового параметру документа",
         OfDocument(AsText)},
        {"dc_ext_param_int", "(param_name: String): Integer",
         "Повертає значення вказаного додаткового параметру документа приведеного до Integer", OfDocument(AsInteger)},
        {"dc_ext_param_dbl", "(param_name: String): Extended",
         "Повертає значення вказаного додаткового параметру документа приведеного до Double", OfDocument(AsNumber)},
        {"dc_ext_param_datetime", "(param_name: String): TDateTime",
         "Повертає значення вказаного додаткового параметру документа приведеного до TDateTime",
         OfDocument(AsDateTime)},
    };
}

TDocumentFunctions EDocumentParameterFunctions()
{
    return {
        {"dc_edoc_has_ext_param", "(edoc_number: Integer; param_name: String): Boolean",
         "Повертає ознаку припустимості вказаного додаткового параметру електронного документу до договору",
         EDocumentDeclares},
        {"dc_edoc_ext_param", "(edoc_number: Integer; param_name: String): String",
         "Повертає значення вказаного додаткового параметру електронного документу до договору", OfEDocument(AsText)},
        {"dc_edoc_ext_param_int", "(edoc_number: Integer; param_name: String): Integer",
         "Повертає значення вказаного додаткового параметру електронного документу до договору приведеного до Integer",
         OfEDocument(AsInteger)},
        {"dc_edoc_ext_param_dbl", "(edoc_number: Integer; param_name: String): Extended",
         "Повертає значення вказаного додаткового параметру електронного документу до договору приведеного до Double",
         OfEDocument(AsNumber)},
        {"dc_edoc_ext_param_datetime", "(edoc_number: Integer; param_name: String): TDateTime",
         "Повертає значення вказаного додаткового параметру електронного документу до договору приведеного до "
         "TDateTime",
         OfEDocument(AsDateTime)},
    };
}
