/*
 * Registers the standard functions with an engine, group by group, making one `TfsMethodVariable`
 * of each table entry.
 */
#include "platform/script/library/Library.h"

namespace script {

void AddStandardFunctions(TfsScript& engine)
{
    AddConversionFunctions(engine);
    AddTextFunctions(engine);
    AddDateFunctions(engine);
    AddMathFunctions(engine);
    AddVariantFunctions(engine);
    AddMessageFunctions(engine);
}

void AddFunctions(TfsScript& engine, const QString& category, std::initializer_list<CStandardFunction> functions)
{
    for (const auto& [declaration, compute, inlineAs] : functions) {
        // The wrapper drops the text it is given, because the entry already has its own function;
        // `Compute` below offers that function without the wrapper.
        auto method = std::make_shared<TfsMethodVariable>(
            declaration, [compute = compute](const QString&, TArguments arguments) { return compute(arguments); });
        method->Category = category;
        method->IsSelfContained = category != MessageCategory;
        method->Compute = compute;
        method->InlineAs = inlineAs;
        engine.Add(std::move(method));
    }
}

} // namespace script
