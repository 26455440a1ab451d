#include "Frames/params/FramDataSetParams.h"

#include "Common/localization/Localization.h"
#include "Common/localization/LocalizationManager.h"
#include "params/CustomParamEditor.h"
#include "params/ParamEditorRegistry.h"
#include "params/SqlScanner.h"
#include "params/editors/StandardEditors.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

TFrameDataSetParams::TFrameDataSetParams(QWidget* parent, const QString& name)
    : QScrollArea(parent), CControlEvents(this)
{
    RegisterStandardParamEditors();
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setWidget(new QWidget);
    // On a tab page the panel takes the page's colour.
    widget()->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    resize(TFrameDataSetParams::sizeHint());
    // A frame has a language section of its own, which the form around it does not apply.
    GetLocalizationManager()->LocalizeWindow(this);
}

TFrameDataSetParams::~TFrameDataSetParams()
{
    OnExit = nullptr;
    ++FLockCount;
    Editors.Clear();
}

void TFrameDataSetParams::RefuseWhenLocked(const char* operation) const
{
    if (IsLocked())
        throw ELockedError(QString(operation) + " called when frame is locked");
}

void TFrameDataSetParams::Locked(const char* operation, const std::function<void()>& action)
{
    RefuseWhenLocked(operation);
    const CScopedValue lock(FLockCount, 1);
    action();
}

void TFrameDataSetParams::LockedUpdate(const char* operation, const std::function<void()>& action)
{
    RefuseWhenLocked(operation);
    InUpdate([&] { Locked(operation, action); });
}

void TFrameDataSetParams::Clear()
{
    Locked("Clear", [&] {
        Editors.Clear();
        FFunctions.clear();
        widget()->resize(0, 0);
    });
}

void TFrameDataSetParams::Rebuild(const QString& text)
{
    RefuseWhenLocked("Rebuild");
    Clear();
    RebuildAppend(text);
}

void TFrameDataSetParams::RebuildAppend(const QString& text)
{
    LockedUpdate("RebuildAppend", [&] {
        // "oncreate" may show a message, behind which the controls would lie in a heap.
        FShowAfterBuild = true;
        widget()->hide();

        const CScannedText scanned = ScanSqlText(text, LanguageId);
        MergeFunctions(scanned.Functions);
        for (const CScannedParam& param : scanned.Params)
            MergeParam(param);
        if (const auto created = scanned.Functions.find("oncreate"); created != scanned.Functions.end())
            CallFunction(created->second);
    });
}

void TFrameDataSetParams::MergeFunctions(const std::map<QString, QString>& functions)
{
    for (const auto& [name, body] : functions)
        if (FFunctions.try_emplace(name, body).first->second != body && name != "oncreate")
            throw Exception(Format(Localize("Невозможно объединить функции @%s с различающимися определениями"), name));
}

void TFrameDataSetParams::MergeParam(const CScannedParam& param)
{
    const QString name = GetParamName(param.Description);
    const CCustomParamEditor* prototype = FindParamEditorPrototype(param.Description);
    if (!prototype)
        throw Exception(Format(Localize("Не найдено редактора для параметра %s"), name));

    if (Editors.FindByName(name)) {
        ParamDescription present;
        ParseParamDescription(present, Editors.GetDescriptionText(name), LanguageId);
        if (present != param.Description)
            throw Exception(Format(Localize("Невозможно объединить параметры %s - различаются описания"), name));
        return;
    }
    std::unique_ptr<CCustomParamEditor> editor = prototype->CreateInstance(this);
    editor->LoadDescription(param.Description);
    Editors.Add(std::move(editor), param.DescriptionText);
}

void TFrameDataSetParams::RebuildAndInit(const QString& text)
{
    InUpdate([&] {
        Rebuild(text);
        InitValues();
    });
}

void TFrameDataSetParams::RebuildAndRead(const QString& text, const TStringList* values, const QString& prefix)
{
    InUpdate([&] {
        Rebuild(text);
        ReadValues(values, prefix, false);
    });
}

QString TFrameDataSetParams::ApplyQueryParam(const QString& text)
{
    QString sql = text;
    const auto replace = [&](const CTextMarker& marker) {
        if (marker.Kind == CTextMarker::BareName)
            return marker.End;
        if (marker.Kind == CTextMarker::Parameter) {
            ParamDescription description;
            ParseParamDescription(description, marker.Content, LanguageId);
            const CCustomParamEditor* editor = Editors.FindByName(GetParamName(description));
            if (editor && !editor->IsDecoration())
                return editor->SubstituteSql(sql, marker.Start, marker.End);
        }
        sql.remove(marker.Start, marker.End - marker.Start);
        return marker.Start;
    };
    Locked("ApplyQueryParam", [&] {
        for (qsizetype position = 0; const std::optional<CTextMarker> marker = FindNextMarker(sql, position);)
            position = replace(*marker);
    });
    return Trim(sql);
}

void TFrameDataSetParams::RunEvent(const QString& name)
{
    if (HasFunction(name))
        CallFunction(name + "()");
}

void TFrameDataSetParams::InitValues()
{
    LockedUpdate("InitValues", [&] {
        Editors.SetDefaults();
        RunEvent("oninit");
    });
}

void TFrameDataSetParams::ReadValues(const TStringList* values, const TStringList* history, const QString& prefix,
                                     bool keepMissing)
{
    LockedUpdate("ReadValues", [&] {
        Editors.ReadValues(values, history, prefix, keepMissing);
        RunEvent("onread");
    });
}

void TFrameDataSetParams::ReadValues(const TStringList* list, const QString& prefix, bool keepMissing)
{
    ReadValues(list, list, prefix, keepMissing);
}

void TFrameDataSetParams::WriteValues(TStringList* values, TStringList* history, const QString& prefix)
{
    Locked("WriteValues", [&] { Editors.WriteValues(values, history, prefix); });
}

void TFrameDataSetParams::WriteValues(TStringList* list, const QString& prefix)
{
    WriteValues(list, list, prefix);
}

void TFrameDataSetParams::GetQryParValuesText(TStringList& lines, bool visibleOnly)
{
    Locked("GetQryParValuesText", [&] { Editors.GetValuesText(lines, visibleOnly); });
}

QString TFrameDataSetParams::GetParamValueText(const QString& name) const
{
    const CCustomParamEditor* editor = Editors.FindByName(name);
    return editor && editor->Visible ? editor->GetValueText() : QString();
}

void TFrameDataSetParams::CommitEditors(bool commitHistory)
{
    Editors.CommitAll(commitHistory);
}

void TFrameDataSetParams::SetReadOnly(bool readOnly)
{
    RefuseWhenLocked("SetReadOnly");
    if (readOnly)
        Notify(OnExit);
    Locked("SetReadOnly", [&] {
        FReadOnly = readOnly;
        Editors.ApplyStates();
    });
}

void TFrameDataSetParams::NotifyParamChanged(CCustomParamEditor* editor)
{
    if (!IsLocked() && FUpdateCount == 0 && OnParamChange)
        OnParamChange(this, editor);
}
