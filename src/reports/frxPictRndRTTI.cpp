/*
 * Makes the rounded picture usable from report scripts: a table gives the property names with
 * their script types, and one getter and one setter turn a name into a field or method of the
 * view. The constructor registers the two enumerations and the class, then ties the table to both
 * functions. Table, getter and setter are separate lists, so a new writable property needs an
 * entry in each of them.
 */
#include "reports/frxPictRndRTTI.h"

#include "platform/report/model/Property.h"
#include "platform/script/Script.h"
#include "reports/ScriptProperties.h"
#include "reports/frxPictRnd.h"

namespace {

const CScriptProperty Properties[] = {
    {"StretchMethod", "TfrxPictStretchMethod"},
    {"GradientKind", "TfrxGradientKind"},
    {"ColorTo", "TColor"},
    {"Resolution", "Integer"},
    {"RoundRadius", "Extended"},
    {"DrawRndFrame", "Boolean"},
    {"TransparentColorIndex", "Integer"},
    {"PictureResolution", "Integer", true},
};

// Names are compared in upper case although the table spells them in mixed case, so the caller has
// to pass them upper-cased. Enumerations leave as ordinals, for example 3 for
// `fpsmFixedResolution`; an unknown name gives Null.
Variant GetProperty(TfsObject& instance, const QString& name)
{
    const auto& view = dynamic_cast<TfrxPictRndView&>(instance);
    if (name == "STRETCHMETHOD")
        return int(view.StretchMethod);
    if (name == "GRADIENTKIND")
        return int(view.GradientKind);
    if (name == "COLORTO")
        return view.ColorTo;
    if (name == "RESOLUTION")
        return view.Resolution;
    if (name == "ROUNDRADIUS")
        return view.RoundRadius;
    if (name == "DRAWRNDFRAME")
        return view.DrawRndFrame;
    if (name == "TRANSPARENTCOLORINDEX")
        return view.TransparentColorIndex;
    if (name == "PICTURERESOLUTION")
        return view.GetPictureResolution();
    return Null();
}

// `PictureResolution` has no branch, being computed from the picture: like an unknown name, it
// changes nothing here.
void SetProperty(TfsObject& instance, const QString& name, const Variant& value)
{
    auto& view = dynamic_cast<TfrxPictRndView&>(instance);
    if (name == "STRETCHMETHOD")
        view.StretchMethod = TfrxPictStretchMethod(ToOrdinal(value, StretchMethodType));
    else if (name == "GRADIENTKIND")
        view.SetGradientKind(TfrxGradientKind(ToOrdinal(value, GradientKindType)));
    else if (name == "COLORTO")
        view.ColorTo = value.ToInt();
    else if (name == "RESOLUTION")
        view.Resolution = value.ToInt();
    else if (name == "ROUNDRADIUS")
        view.RoundRadius = ToReportNumber(value);
    else if (name == "DRAWRNDFRAME")
        view.DrawRndFrame = value.ToBool();
    else if (name == "TRANSPARENTCOLORINDEX")
        view.TransparentColorIndex = value.ToInt();
}

} // namespace

TFunctionsPictRnd::TFunctionsPictRnd(TfsScript& script) : TfsRTTIModule(script)
{
    for (const CEnumType* type : {&StretchMethodType, &GradientKindType})
        Script.AddEnum(type->Name, type->Members);
    TfsClassVariable& view = Script.AddClass("TfrxPictRndView", "TfrxPictureView");
    AddScriptProperties(view, Properties, GetProperty, SetProperty);
}
