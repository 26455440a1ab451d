#pragma once

#include "platform/runtime/Exception.h"
#include "platform/runtime/Variant.h"

class CCustomParamEditor;
class QWidget;

/// An operation of a panel was called from inside another one.
DECLARE_EXCEPTION(ELockedError, Exception);

/// What an editor needs of the panel that it stands on.
class CParamEditorHost {
public:
    /// The parent of the editors' controls.
    virtual QWidget* ControlParent() const = 0;
    virtual bool IsLocked() const = 0;
    virtual bool GetReadOnly() const = 0;
    virtual int GetRowGap() const = 0;
    /// Brings the controls in line with their editors and places them. The second pass makes room for a scroll bar.
    virtual void UpdateFrame(bool twoPasses = true) = 0;
    virtual void NotifyParamChanged(CCustomParamEditor* editor) = 0;

    virtual int EditorCount() const = 0;
    /// -1 and null when there is none.
    virtual int IndexOfEditor(const CCustomParamEditor* editor) const = 0;
    virtual CCustomParamEditor* EditorAt(int index) const = 0;

    /// The value of an expression over the panel's parameters and functions.
    virtual Variant Evaluate(const QString& expression) = 0;
    /// Runs statements with the variable "arg" and returns the variable "result".
    virtual Variant CallFunction(const QString& body, const Variant& argument = {}) = 0;

protected:
    ~CParamEditorHost() = default;
};
