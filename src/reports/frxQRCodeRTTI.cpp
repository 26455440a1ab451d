/*
 * Registers the QR code's class for scripts with `Text` as its single property, read by `GetText`
 * and written by `SetText`, so that a script's change also drops the encoded symbol.
 */
#include "reports/frxQRCodeRTTI.h"

#include "platform/script/Script.h"
#include "reports/ScriptProperties.h"
#include "reports/frxQRCode.h"

namespace {

const CScriptProperty Properties[] = {{"Text", "String"}};

} // namespace

TFunctionsQRCode::TFunctionsQRCode(TfsScript& script) : TfsRTTIModule(script)
{
    TfsClassVariable& view = Script.AddClass("TfrxQRCodeView", "TfrxView");
    AddScriptProperties(
        view, Properties,
        [](TfsObject& instance, const QString& name) -> Variant {
            // The name is expected in upper case, unlike its spelling in the table; another name
            // reads as Null.
            return name == "TEXT" ? Variant(dynamic_cast<TfrxQRCodeView&>(instance).GetText()) : Null();
        },
        [](TfsObject& instance, const QString& name, const Variant& value) {
            if (name == "TEXT")
                dynamic_cast<TfrxQRCodeView&>(instance).SetText(VarToStr(value));
        });
}
