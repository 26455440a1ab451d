/*
 * Carries a parameter editor from its textual description to a working set of controls, then
 * handles changes, visibility, script access and placement. LoadDescription reads name, flags and
 * type, lets the derived class accept or refuse, and only then reads the settings, builds the
 * controls and applies the state. Events from the controls arrive at DoEnter, DoChange and DoExit,
 * which call the panel's functions by name. FUpdating mutes those calls while the editor changes
 * its own controls, and FChanged remembers an edit until the control is left.
 */
#include "params/CustomParamEditor.h"

#include "Common/localization/Localization.h"
#include "params/ParamEditorFreeSpace.h"
#include "params/TextScanning.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ControlEvents.h"

namespace {

constexpr int MaxFontSize = 500;

// Negative widths survive because they mean a least width: 70000 becomes 65535, while -100 stays
// -100.
int ToWidth(int pixels)
{
    return std::clamp(pixels, -CCustomParamEditor::FullWidth, CCustomParamEditor::FullWidth);
}

} // namespace

CCustomParamEditor::CCustomParamEditor(CParamEditorHost* owner) : RowGap(owner ? owner->GetRowGap() : 0), FOwner(owner)
{
}

CCustomParamEditor::~CCustomParamEditor()
{
    // Deleting one control can move the focus through the others, whose handlers lead here.
    for (QWidget* control : FControls)
        if (CControlEvents* events = CControlEvents::Find(control))
            events->OnEnter = events->OnExit = nullptr;
    // Silences DoChange and the handler call in DoExit for signals that still arrive while the
    // controls are being deleted.
    FUpdating = true;
    qDeleteAll(FControls);
}

// For work that cannot be done without a panel. Code that must also run in a prototype tests
// FOwner itself instead of calling this.
CParamEditorHost& CCustomParamEditor::Panel() const
{
    if (!FOwner)
        throw Exception("Critical error. Can't get parameter's parent frame");
    return *FOwner;
}

// Only the name is taken over; flags, type, settings and controls come from a later
// LoadDescription on the new editor.
std::unique_ptr<CCustomParamEditor> CCustomParamEditor::CreateInstance(CParamEditorHost* owner) const
{
    std::unique_ptr<CCustomParamEditor> editor = NewInstance(owner);
    editor->Name = Name;
    return editor;
}

// Name, Flags and DataType are overwritten even when the description is refused or only tested, so
// a prototype keeps those of the last description it was asked about.
bool CCustomParamEditor::LoadDescription(const ParamDescription& description, bool acceptOnly)
{
    if (!description.contains(QString()))
        return false;
    Name = GetParamName(description);
    Flags = GetAttribute(description, "sp");
    // A separator thereby both starts and ends a row, so it shares its row with no other editor.
    if (HasFlag(pfSeparator))
        Flags += "fl";
    DataType = GetParamDataType(description);
    if (!Suits(description))
        return false;
    if (!acceptOnly) {
        // Must be in force before Build, since filling new controls can raise change events that
        // would run the panel's functions.
        const auto silent = Silently();
        ReadSettings(description);
        Build(description);
        ApplyState();
    }
    return true;
}

bool CCustomParamEditor::LoadDescriptionText(const QString& text, int languageId)
{
    ParamDescription description;
    ParseParamDescription(description, text, languageId);
    return LoadDescription(description);
}

void CCustomParamEditor::ReadSettings(const ParamDescription& description)
{
    const auto text = [&](const char* key) { return GetAttribute(description, key); };
    Caption = GetAttribute(description, "l", Name);
    Order = StrToIntDef(text("o"), 0);
    FontSize = StrToIntDef(text("fs"), 0);
    FontName = ExtractQuoted(Trim(text("fn")));
    InitText = text("ini");
    ReadOnly = HasFlag(pfReadOnly);
    DontStore = HasFlag(pfDontStore);
    // An explicit "vis" key outranks the hidden flag: "vis" of 0 hides, and text that is not a
    // number counts as 1. The flag matters only when the key is absent.
    Visible = description.contains("vis") ? StrToIntDef(text("vis"), 1) != 0 : !HasFlag(pfHidden);
    Width = ToWidth(StrToIntDef(text("w"), 0));
    Hint = text("hint");
    // Unlike the other numbers here, which fall back to a default, a malformed count raises an
    // exception.
    VisibilitySwitchCount = StrToInt(GetAttribute(description, "vsw", "0"));
    OnChangeHandler = text("onch");
    OnChangeDoneHandler = text("onchd");
    OnReadHandler = text("onread");
}

void CCustomParamEditor::SetVisible(bool visible)
{
    Visible = visible;
    ApplyState();
    // An editor that keeps its place leaves the layout as it was, so the frame is updated only for
    // the others, and not while the panel is locked.
    if (!HasFlag(pfKeepsPlace) && FOwner && !FOwner->IsLocked())
        FOwner->UpdateFrame();
}

Variant CCustomParamEditor::GetProperty(const QString& name) const
{
    const QString property = name.toLower();
    if (property.isEmpty() || property == "value")
        return GetValue();
    const std::pair<const char*, Variant> properties[] = {
        {"name", Name},           {"caption", Caption},    {"visible", Visible},    {"readonly", ReadOnly},
        {"dontstore", DontStore}, {"font.size", FontSize}, {"font.name", FontName}, {"width", Width}};
    for (const auto& [known, value] : properties)
        if (property == known)
            return value;
    FailProperty(name);
}

// Apart from the value, a write only changes the field; even "visible" neither touches the
// controls nor updates the frame, as SetVisible does.
void CCustomParamEditor::SetProperty(const QString& name, const Variant& value)
{
    const QString property = name.toLower();
    if (property.isEmpty() || property == "value")
        SetValue(value);
    else if (property == "caption")
        Caption = value.ToString();
    else if (property == "visible")
        Visible = value.ToBool();
    else if (property == "readonly")
        ReadOnly = value.ToBool();
    else if (property == "dontstore")
        DontStore = value.ToBool();
    else if (property == "font.size")
        FontSize = value.ToInt();
    else if (property == "font.name")
        FontName = value.ToString();
    else if (property == "width")
        Width = ToWidth(value.ToInt());
    else
        FailProperty(name);
}

void CCustomParamEditor::FailProperty(const QString& name) const
{
    throw Exception(Format(Localize("Свойство %s параметра %s не найдено"), name, Name));
}

Variant CCustomParamEditor::CallMethod(const QString& name, const Variant&)
{
    throw Exception(Format(Localize("Метод %s параметра %s не найден"), name, Name));
}

void CCustomParamEditor::RunHandler(const QString& handler)
{
    // The parameter's name is passed as a quoted argument: handler Recalc on parameter p calls
    // Recalc("p").
    if (FOwner && !handler.isEmpty())
        FOwner->CallFunction(handler + "(\"" + Name + "\")");
}

void CCustomParamEditor::DoChange()
{
    if (FUpdating)
        return;
    // Comes before the handlers, so they already see the following editors shown or hidden
    // according to the new value.
    DoVisibilitySwitch();
    RunHandler(OnChangeHandler);
    if (ChangeDoneOnChange)
        RunHandler(OnChangeDoneHandler);
    if (FOwner)
        FOwner->NotifyParamChanged(this);
    // Reached only when no handler has raised; DoExit uses the mark to run the delayed handler.
    FChanged = true;
}

void CCustomParamEditor::DoExit()
{
    if (HistoryEnabled)
        AddToHistory();
    // Cleared first: a handler that fails would otherwise fail again at every attempt to leave the control.
    if (std::exchange(FChanged, false) && !FUpdating)
        RunHandler(OnChangeDoneHandler);
}

void CCustomParamEditor::DoVisibilitySwitch()
{
    if (VisibilitySwitchCount <= 0 || !FOwner || (DataType != PDT_Boolean && DataType != PDT_Integer))
        return;
    const Variant value = GetValue();
    const bool show = !value.IsNull() && value.ToBool();
    const int first = FOwner->IndexOfEditor(this) + 1;
    // Limits the count to the editors that exist: at index 2 of 5 with a count of 3, first is 3
    // and count is 2, so editors 3 and 4 are switched. A Null value hides them.
    const int count = std::min(VisibilitySwitchCount, FOwner->EditorCount() - first);
    for (int i = first; i < first + count; ++i)
        FOwner->EditorAt(i)->SetVisible(show);
}

void CCustomParamEditor::ApplyState()
{
    // Without font settings the controls keep the font they have, so resetting both properties
    // does not bring an earlier font back.
    if (FontSize <= 0 && FontName.isEmpty())
        return;
    for (QWidget* control : FControls) {
        QFont font = control->font();
        if (FontSize > 0)
            font.setPointSize(std::min(FontSize, MaxFontSize));
        if (!FontName.isEmpty())
            font.setFamily(FontName);
        control->setFont(font);
    }
}

void CCustomParamEditor::Arrange(CParamEditorFreeSpace& space, bool)
{
    if (!IsOutOfLayout())
        FindPlace(space);
    // Recorded for editors outside the layout too, so that IsPlacementChanged reports only
    // differences since this arrangement.
    FPlaced = Placement();
}

void CCustomParamEditor::FindPlace(CParamEditorFreeSpace& space)
{
    CellRect = space.Take(MinSize, GetMaxSize(), HasFlag(pfStartsRow), HasFlag(pfEndsRow));
}
