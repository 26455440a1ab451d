#pragma once

#include "platform/ui/ControlEvents.h"

#include <QLineEdit>

/// The base of the kit's one-line fields. Every way in which a user can change the text (keys, input method, paste,
/// drop, middle click, the context menu) ends in one of a few virtual operations, where a field applies its rules.
class TCustomEdit : public QLineEdit, public CControlEvents {
    Q_OBJECT

public:
    QString GetText() const { return text(); }
    /// The caret when nothing is selected.
    int GetSelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
    int GetSelLength() const { return selectionLength(); }
    void SetSelStart(int start) { setCursorPosition(start); }
    void SetSelLength(int length) { setSelection(GetSelStart(), length); }

    /// The text with the selection replaced; `caret` gets the place behind the insertion. The backspace character
    /// gives `GetDelString(-1)`.
    QString GetNewString(const QString& insertion, int* caret = nullptr) const;
    /// The text after Delete (offset 0) or Backspace (-1).
    QString GetDelString(int offset) const;

    /// The field asks its layout for room for this many digits; 0 gives Qt's usual width.
    void SetWidthInChars(int count);
    QSize sizeHint() const override;

protected:
    TCustomEdit(QWidget* parent, const QString& name);

    /// None of these is called while the field is read-only. They may throw.
    virtual void DoType(QChar character) { insert(character); }
    virtual void DoPaste(const QString& clipboardText) { insert(clipboardText); }
    /// The Delete key (offset 0) or Backspace (-1).
    virtual void DoDelete(int offset);
    /// Removes the selection.
    virtual void DoClear() { del(); }
    /// Whether the selection may be cut or cleared; a refusal beeps.
    virtual bool CanClear() const { return true; }
    virtual void DoUndo() { undo(); }
    virtual bool CanUndo() const { return isUndoAvailable(); }
    /// Sees every key first, guarded; true when it has dealt with the key.
    virtual bool HandleKey(QKeyEvent&) { return false; }
    /// Whether the whole text is offered as a hint when it is cut off.
    virtual bool WantsTextHint() const { return true; }

    /// As a step that can be undone.
    void ReplaceText(const QString& newText, int caret);
    /// Sets the text from code and shows its beginning.
    void AssignText(const QString& newText);
    /// The width that the text can use.
    int GetTextWidth() const;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool HandleEditingKey(const QKeyEvent& key);
    bool HandleRangeDeletion(const QKeyEvent& key);
    void TypeText(const QString& typed);
    void PasteClipboard();
    void RemoveSelection(bool copyFirst);

    int FWidthInChars = 0;
};
