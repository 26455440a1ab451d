/*
 * Turns the arguments of one script call into records held by the processor that the call was made
 * on. Document functions ask here for parties, an e-document or its parameters by number, and a
 * number that fits nothing gives an empty result instead of an exception.
 */
#include "app/printing/document/DocumentCall.h"

#include "platform/runtime/Numbers.h"
#include "platform/script/Items.h"

QString CDocumentCall::TextArgument(int index) const
{
    return VariantToText(FCaller[index]);
}

int CDocumentCall::IntegerArgument(int index) const
{
    return StrToIntDef(TextArgument(index), -1);
}

std::vector<const CDBCustomer*> CDocumentCall::Parties(int side, int index) const
{
    // The place counts matching parties alone: with sides 1, 2, 1 the call Parties(1, 1) gives the
    // third record. The pointers lead into the processor's own list.
    std::vector<const CDBCustomer*> parties;
    int place = 0;
    for (const CDBCustomer& party : FValues.Customers)
        if (side > 0 && party.cust_side == side && (index < 0 || place++ == index))
            parties.push_back(&party);
    return parties;
}

const CDBEDocument* CDocumentCall::EDocument() const
{
    const int index = IntegerArgument(0);
    return index >= 0 && index < std::ssize(FValues.EDocuments) ? &FValues.EDocuments[index] : nullptr;
}

std::optional<CDocumentCall::CParameters> CDocumentCall::EDocumentParameters() const
{
    const CDBEDocument* eDocument = EDocument();
    if (!eDocument)
        return std::nullopt;
    const auto names = FValues.EDocKindParamNames.find(eDocument->ed_kind);
    // EDocument() has checked the first argument, and SetEDocuments keeps both lists equally long,
    // so this index fits.
    return CParameters{names == FValues.EDocKindParamNames.end() ? QStringList() : names->second,
                       FValues.EDocExtParams[IntegerArgument(0)]};
}

void CDocumentCall::SetValue() const
{
    // A copy, since the card sets the callback anew while it handles the value.
    if (const auto onSetValue = FValues.OnSetValue)
        onSetValue(TextArgument(0), FCaller[1]);
}
