/*
 * Registers the script functions that show message boxes or raise an exception, with the constants
 * they work with. A script names buttons by the `mb` constants, which `ButtonsStyle` turns into a
 * style of the Windows message box. The answer comes back as an `ID` value, to which the `mr`
 * constants are equal.
 */
#include "platform/script/library/Library.h"
#include "platform/ui/MessageBox.h"

namespace script {

namespace {

// Each button is a bit of its own, so a sum and a set both combine without a clash.
constexpr int ButtonYes = 1, ButtonNo = 2, ButtonOk = 4, ButtonCancel = 8;

/// The buttons come as a set in brackets, or added up.
int ButtonsStyle(const Variant& chosen)
{
    int buttons = 0;
    for (const Variant& button : chosen.IsArray() ? chosen.Items() : std::vector{chosen})
        buttons |= button.ToInt();
    // `mbYes` or `mbNo` alone already brings both buttons, and `mbOK` is then ignored. `[mbYes,
    // mbNo, mbCancel]` gives 1 | 2 | 8 = 11 and so `MB_YESNOCANCEL`. An empty set ends at `MB_OK`.
    if (buttons & (ButtonYes | ButtonNo))
        return buttons & ButtonCancel ? MB_YESNOCANCEL : MB_YESNO;
    return buttons & ButtonCancel ? MB_OKCANCEL : MB_OK;
}

Variant MessageDlg(TArguments a)
{
    // The icons must stand in the order of `TMsgDlgType`, whose value is the index.
    constexpr int icons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION, 0};
    // As an unsigned number a negative kind becomes huge, so the one limit catches both ends and
    // picks the last entry, no icon.
    const int icon = icons[std::min<unsigned>(a[1].ToInt(), std::size(icons) - 1)];
    return ShowMessageBox(VarToStr(a[0]), icon | ButtonsStyle(a[2]), TranslateMessage);
}

Variant ShowMessage(TArguments a)
{
    ShowMessageBox(VarToStr(a[0]), MB_OK, TranslateMessage);
    return {};
}

} // namespace

void AddMessageFunctions(TfsScript& engine)
{
    engine.AddEnum("TMsgDlgType", {"mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"});
    const std::pair<const char*, int> constants[] = {
        {"mbYes", ButtonYes}, {"mbNo", ButtonNo},     {"mbOK", ButtonOk}, {"mbCancel", ButtonCancel},
        {"mrOk", IDOK},       {"mrCancel", IDCANCEL}, {"mrYes", IDYES},   {"mrNo", IDNO}};
    for (const auto& [name, value] : constants)
        engine.AddConst(name, "Integer", value);
    AddFunctions(
        engine, MessageCategory,
        {
            {"procedure ShowMessage(Msg: Variant)", ShowMessage},
            {"function MessageDlg(Msg: String; Kind: TMsgDlgType; Buttons: Variant; Help: Integer = 0): Integer",
             MessageDlg},
            {"procedure RaiseException(Msg: String)", [](TArguments a) -> Variant { throw Exception(VarToStr(a[0])); }},
        });
}

} // namespace script
