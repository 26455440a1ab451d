#pragma once

#include "params/ParamEditorCollection.h"
#include "params/ParamEditorHost.h"
#include "platform/ui/ControlEvents.h"

#include <QScrollArea>
#include <map>

struct CScannedParam;

/// The parameter panel: builds an editor for each parameter that a stored text describes, keeps their values as
/// "name=value" lines, runs the text's functions, and turns the text into SQL. docs/parameters.md has the syntax.
///
/// It works without a parent and without being shown, and never shows or hides itself. An editor's control is named
/// after its parameter. While the panel builds, reads or writes, it is locked: those operations raise `ELockedError`
/// when a handler calls them.
class TFrameDataSetParams : public QScrollArea, public CControlEvents, public CParamEditorHost {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)

public:
    explicit TFrameDataSetParams(QWidget* parent = nullptr, const QString& name = {});
    ~TFrameDataSetParams() override;

    /// Removes all editors and functions.
    void Clear();
    void Rebuild(const QString& text);
    /// Adds the text's parameters and functions and runs its "oncreate". After a failure, what was added stays.
    void RebuildAppend(const QString& text);
    void RebuildAndInit(const QString& text);
    /// `values` serves for the histories too, and may be null.
    void RebuildAndRead(const QString& text, const TStringList* values, const QString& prefix = {});
    /// The text with each parameter replaced by its value and the functions cut out.
    QString ApplyQueryParam(const QString& text);

    /// Gives every editor its initial value, then runs "oninit".
    void InitValues();
    /// Either list may be null. An editor without a line is emptied, unless `keepMissing`. Runs "onread".
    void ReadValues(const TStringList* values, const TStringList* history, const QString& prefix, bool keepMissing);
    void ReadValues(const TStringList* list, const QString& prefix, bool keepMissing);
    void WriteValues(TStringList* values, TStringList* history, const QString& prefix);
    void WriteValues(TStringList* list, const QString& prefix);
    /// One line "caption: value" for each editor, the last editor first.
    void GetQryParValuesText(TStringList& lines, bool visibleOnly);
    /// Empty unless a visible parameter has that name.
    QString GetParamValueText(const QString& name) const;
    /// Ends pending input as if the focus had left each editor.
    void CommitEditors(bool commitHistory);

    bool GetReadOnly() const override { return FReadOnly; }
    /// Switching it on fires `OnExit` first.
    void SetReadOnly(bool readOnly);

    Variant Evaluate(const QString& expression) override;
    Variant CallFunction(const QString& body, const Variant& argument = {}) override;
    bool HasFunction(const QString& name) const { return FFunctions.contains(name.toLower()); }

    /// Inside the bracket no change is reported; its outermost end lays the editors out.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    /// Runs the action inside the bracket, which is closed also on failure.
    void InUpdate(const std::function<void()>& action);
    void UpdateFrame(bool twoPasses = true) override;
    /// Lays the editors out, unless the panel is locked or inside a bracket.
    void FrameResize();

    bool IsLocked() const override { return FLockCount != 0; }
    int EditorCount() const override { return Editors.Count(); }
    int IndexOfEditor(const CCustomParamEditor* editor) const override { return Editors.IndexOf(editor); }
    CCustomParamEditor* EditorAt(int index) const override { return Editors.At(index); }
    /// The first visible control that takes the focus; null when there is none.
    QWidget* GetFirstFocusControl() const;
    QSize sizeHint() const override { return {205, 146}; }

    CParamEditorCollection Editors;
    /// Which of the descriptions' "key#id" attributes count.
    const int LanguageId = 0;
    const int RowGap = 4;

    /// The user has changed a parameter, and its own handlers have run.
    std::function<void(TFrameDataSetParams* panel, CCustomParamEditor* editor)> OnParamChange;
    /// These answer a lower-case identifier and a function that the panel does not know. Leaving the value Unassigned
    /// makes the expression fail. Several arguments come as an array.
    std::function<void(TFrameDataSetParams* panel, const QString& identifier, Variant& value)> OnGetValue;
    std::function<void(TFrameDataSetParams* panel, const QString& name, const Variant& arguments, Variant& result)>
        OnCallFunction;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* ControlParent() const override { return widget(); }
    int GetRowGap() const override { return RowGap; }
    void NotifyParamChanged(CCustomParamEditor* editor) override;

    void RefuseWhenLocked(const char* operation) const;
    /// Both hold the lock while the action runs; the second does so inside an update bracket.
    void Locked(const char* operation, const std::function<void()>& action);
    void LockedUpdate(const char* operation, const std::function<void()>& action);
    void MergeFunctions(const std::map<QString, QString>& functions);
    void MergeParam(const CScannedParam& param);
    void RunEvent(const QString& name);

    QList<QWidget*> FocusControls() const;
    void ChainTabOrder();
    QSize ArrangeIn(QSize size);
    void FrameMouseWheel(QWheelEvent& wheel);

    void RunStatement(const QString& statement);
    QString DeclareVariable(const QString& declaration);
    Variant ResolveIdentifier(const QString& identifier);
    void AssignValue(const QString& target, const Variant& value);
    Variant ResolveFunction(const QString& name, const Variant& arguments);
    void CallForEachParam(const QString& function, const Variant& extra);

    /// Bodies by lower-case name.
    std::map<QString, QString> FFunctions;
    /// Of the call that is running.
    std::map<QString, Variant> FVariables;
    int FLockCount = 0;
    int FUpdateCount = 0;
    bool FReadOnly = false;
    bool FShowAfterBuild = false;
};
