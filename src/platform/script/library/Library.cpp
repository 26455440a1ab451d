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
    for (const auto& [declaration, compute] : functions)
        engine.AddMethod(
            declaration, [compute = compute](const QString&, TArguments arguments) { return compute(arguments); },
            category);
}

} // namespace script
