#include "Common/DBNull.h"
#include "params/expression/Evaluate.h"

namespace {

/// The first letter of a name decides its type, so that every operator meets every kind of value.
Variant ResolveIdentifier(const QString& name)
{
    static const Variant values[] = {
        DB_NULL_INT, -1,   DB_NULL_DOUBLE, DB_NULL_DATE,     TDateTime(45000),
        "текст",     "12", Null(),         int64_t{1} << 40, Variant::MakeArray({1, "a"}, 1)};
    return values[name[0].unicode() % std::size(values)];
}

} // namespace

/// Any text gives a value or a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(QByteArrayView(data, size));
    for (const IdentifierResolver& identifiers : {IdentifierResolver(ResolveIdentifier), IdentifierResolver()}) {
        try {
            EvaluateExpr(text, identifiers, [](const QString&, const Variant& arguments) { return arguments; });
        } catch (const Exception&) {
        }
    }
    return 0;
}
