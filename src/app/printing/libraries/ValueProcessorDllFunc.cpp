#include "app/printing/libraries/ValueProcessorDllFunc.h"

#include "app/printing/libraries/DllCache.h"
#include "app/printing/libraries/MorvekVariant.h"
#include "platform/runtime/Encoding.h"
#include "platform/script/Items.h"
#include "platform/system/SharedLibrary.h"

#include <deque>

namespace {

/// A script's value in the form that libraries read, with the memory that it points at.
class CLibraryParameters {
public:
    explicit CLibraryParameters(const Variant& value) : Value(Convert(value, 0)) {}

private:
    static constexpr int MaxDepth = 32;

    MorvekVariant Convert(const Variant& value, int depth)
    {
        if (value.IsNullOrEmpty())
            return {value.IsNull() ? MORVEK_NULL : MORVEK_EMPTY, 0, {}};
        if (value.IsInteger() || value.Type() == varBoolean)
            return {value.IsInteger() ? MORVEK_INTEGER : MORVEK_BOOLEAN, 0, {.integer = value.ToInt64()}};
        if (value.IsFloat() || value.Type() == varDate)
            return {value.IsFloat() ? MORVEK_DOUBLE : MORVEK_DATE, 0, {.real = value.ToDouble()}};
        if (value.IsString()) {
            const std::u16string& text = FTexts.emplace_back(value.Text().toStdU16String());
            return {MORVEK_TEXT, static_cast<int32_t>(text.size()), {.text = text.c_str()}};
        }
        if (!value.IsArray() || depth == MaxDepth)
            throw Exception("CValueProcessorDllFunc: Такий параметр не можна передати бібліотеці");
        std::vector<MorvekVariant>& items = FArrays.emplace_back();
        for (const Variant& item : value.Items())
            items.push_back(Convert(item, depth + 1));
        return {MORVEK_ARRAY, static_cast<int32_t>(items.size()), {.items = items.data()}};
    }

    std::deque<std::u16string> FTexts;
    std::deque<std::vector<MorvekVariant>> FArrays;

public:
    const MorvekVariant Value;
};

/// The function that a script names, with the parameters that it gives.
class CLibraryCall {
public:
    explicit CLibraryCall(const TfsMethodHelper& caller) : FParameters(caller[2])
    {
        if (caller.GetCount() < 3)
            throw Exception("CValueProcessorDllFunc: Недостатньо параметрів");
        const QString dllName = VariantToText(caller[0]), functionName = VariantToText(caller[1]);
        FFullName = dllName + ':' + functionName;
        LoadDllToCache(dllName);
        FAddress = FindLibraryFunction(FindCachedDll(dllName), ToAnsi(functionName));
        if (!FAddress)
            throw Exception("CValueProcessorDllFunc: Не знайдено фунцію " + FFullName);
    }

    /// `between` stands between the parameters and the error code.
    template <class Result, class... Between>
    Result Invoke(Between... between) const
    {
        int32_t error = MORVEK_OK;
        const auto function = reinterpret_cast<Result (*)(MorvekVariant, Between..., int32_t*)>(FAddress);
        const Result result = function(FParameters.Value, between..., &error);
        CheckDllFunctionError(error);
        return result;
    }

private:
    void CheckDllFunctionError(int error) const
    {
        if (error == MORVEK_WRONG_PARAMETER_COUNT)
            throw Exception("CValueProcessorDllFunc: Невірна кількість параметрів фунції " + FFullName);
        if (error != MORVEK_OK)
            throw Exception("CValueProcessorDllFunc: Невідома помилка фунції " + FFullName);
    }

    CLibraryParameters FParameters;
    QString FFullName;
    void* FAddress = nullptr;
};

template <class Result>
Variant CallForNumber(const TfsMethodHelper& caller)
{
    return CLibraryCall(caller).Invoke<Result>();
}

Variant CallForText(const TfsMethodHelper& caller)
{
    const CLibraryCall call(caller);
    const int32_t length = call.Invoke<int32_t, char16_t*, int32_t>(nullptr, 0);
    if (length <= 1)
        return QString();
    std::u16string buffer(length, u'\0');
    call.Invoke<int32_t>(buffer.data(), length);
    return QStringView(buffer).chopped(1).toString();
}

constexpr CExternalFunctionsProcessor::CFunction Functions[] = {
    {"CallExternalFunctionInteger", "(dll_name: String; func_name:String; params_array: Variant): Integer",
     "Повертає ціле число - результат виклику завнішньої dll (з бази)", CallForNumber<int32_t>},
    {"CallExternalFunctionDouble", "(dll_name: String; func_name:String; params_array: Variant): Double",
     "Повертає дробове число - результат виклику завнішньої dll (з бази)", CallForNumber<double>},
    {"CallExternalFunctionString", "(dll_name: String; func_name:String; params_array: Variant): String",
     "Повертає рядок - результат виклику завнішньої dll (з бази)", CallForText},
};

} // namespace

CValueProcessorDllFunc::CValueProcessorDllFunc(CValueProcessor* parent) : CExternalFunctionsProcessor(Functions, parent)
{
}
