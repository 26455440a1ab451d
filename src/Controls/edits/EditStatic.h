#pragma once

#include "Controls/edits/CustomEdit.h"

/// A text on its parent's background that the user can select and copy but never change. `setFrame(false)` makes it
/// look like a label.
class TEditStatic : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)

public:
    explicit TEditStatic(QWidget* parent = nullptr, const QString& name = {});

    void SetText(const QString& newText) { AssignText(newText); }
    void Clear() { SetText({}); }
    bool GetReadOnly() const { return true; }
    /// Has no effect: a card that becomes editable leaves this field as it is.
    void SetReadOnly(bool) {}
};
