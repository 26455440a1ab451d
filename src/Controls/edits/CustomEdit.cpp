/*
 * Routes user input on a QLineEdit into overridable operations instead of letting Qt edit the text
 * itself. A key goes to `HandleKey`, then to the editing keys unless the field is read-only, and
 * only then to QLineEdit, stripped of its text. Removals of a selection meet in `RemoveSelection`,
 * which asks `CanClear` before it changes anything. `GetNewString` and `GetDelString` work out
 * what an edit would give without touching the field, so that a derived class can judge the result
 * first. The operations may throw, so event handlers and menu commands run them guarded.
 */
#include "Controls/edits/CustomEdit.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Keys.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

/// What QLineEdit keeps free on either side of its text.
constexpr int InnerMargin = 2;

} // namespace

TCustomEdit::TCustomEdit(QWidget* parent, const QString& name) : QLineEdit(parent), CControlEvents(this)
{
    setObjectName(name);
    // QLineEdit cuts texts at 32767 characters by default, including those set from code. Lifting
    // that leaves limits to the derived fields.
    setMaxLength(std::numeric_limits<int>::max());
}

QString TCustomEdit::GetNewString(const QString& insertion, int* caret) const
{
    if (insertion == "\b") {
        if (caret)
            *caret = hasSelectedText() ? GetSelStart() : std::max(0, GetSelStart() - 1);
        return GetDelString(-1);
    }
    if (caret)
        *caret = GetSelStart() + static_cast<int>(insertion.size());
    // `text()` returns a copy, so the field stays as it is. In "1234" with "23" selected,
    // inserting "9" gives "194" and the caret 2.
    return text().replace(GetSelStart(), GetSelLength(), insertion);
}

QString TCustomEdit::GetDelString(int offset) const
{
    if (hasSelectedText())
        return GetNewString({});
    const int index = cursorPosition() + offset;
    // Backspace at the start changes nothing. The test is needed because `QString::remove` counts
    // a negative index from the end and would take the last character. With the caret at 3 in
    // "abcd", -1 gives "abd" and 0 gives "abc".
    return index < 0 ? text() : text().remove(index, 1);
}

void TCustomEdit::SetWidthInChars(int count)
{
    FWidthInChars = count;
    setSizePolicy(count > 0 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
}

QSize TCustomEdit::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    if (FWidthInChars > 0) {
        // All that the field's present width leaves beside the text: frame, text margins and both
        // inner margins. Eight digits of 7 pixels with 10 pixels around them ask for 56 + 10 + 2 =
        // 68.
        const int frame = width() - GetTextWidth();
        size.setWidth(fontMetrics().horizontalAdvance(QString(FWidthInChars, u'0')) + frame + InnerMargin);
    }
    return size;
}

int TCustomEdit::GetTextWidth() const
{
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QRect content = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this);
    return content.marginsRemoved(textMargins()).width() - 2 * InnerMargin;
}

void TCustomEdit::ReplaceText(const QString& newText, int caret)
{
    // Inserting over a full selection keeps the undo history, which `setText` would clear. The
    // caret is set last because the insertion moves it.
    selectAll();
    insert(newText);
    setCursorPosition(caret);
}

void TCustomEdit::AssignText(const QString& newText)
{
    // An equal text returns early, since `setText` would drop the undo history and move the caret
    // even then.
    if (newText == text())
        return;
    setText(newText);
    if (!hasFocus())
        setCursorPosition(0);
}

void TCustomEdit::DoDelete(int offset)
{
    if (offset < 0)
        backspace();
    else
        del();
}

void TCustomEdit::TypeText(const QString& typed)
{
    // One character at a time, so that a refused one does not hold back the rest of a longer
    // commit.
    for (const QChar character : typed)
        DoType(character);
}

void TCustomEdit::PasteClipboard()
{
    DoPaste(QApplication::clipboard()->text());
}

void TCustomEdit::RemoveSelection(bool copyFirst)
{
    if (!hasSelectedText())
        return;
    // The check comes before the copy, so a refused cut leaves the clipboard as it was.
    if (!CanClear())
        return QApplication::beep();
    if (copyFirst)
        copy();
    DoClear();
}

// Stretches the selection over the range and then removes it like any other, so that `CanClear`
// applies. A refusal leaves the range selected.
bool TCustomEdit::HandleRangeDeletion(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::DeleteStartOfWord)) {
        if (!hasSelectedText())
            cursorWordBackward(true);
    } else if (key.matches(QKeySequence::DeleteEndOfWord)) {
        if (!hasSelectedText())
            cursorWordForward(true);
    } else if (key.matches(QKeySequence::DeleteEndOfLine)) {
        end(true);
    } else if (key.matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
    } else {
        return false;
    }
    RemoveSelection(false);
    return true;
}

bool TCustomEdit::HandleEditingKey(const QKeyEvent& key)
{
    // Must come before the plain Backspace and Delete tests below, which look at the key alone and
    // would take Ctrl+Backspace for a single step.
    if (HandleRangeDeletion(key))
        return true;
    if (key.matches(QKeySequence::Paste))
        PasteClipboard();
    else if (key.matches(QKeySequence::Cut))
        RemoveSelection(true);
    else if (key.matches(QKeySequence::Undo))
        DoUndo();
    else if (key.key() == Qt::Key_Backspace || key.matches(QKeySequence::Backspace))
        DoDelete(-1);
    else if (key.key() == Qt::Key_Delete || key.matches(QKeySequence::Delete))
        DoDelete(0);
    else if (const QString typed = TypedText(key); !typed.isEmpty())
        TypeText(typed);
    else
        return false;
    return true;
}

void TCustomEdit::keyPressEvent(QKeyEvent* event)
{
    // Stays true if a handler throws, so that the key does not go on to QLineEdit after a failure.
    bool handled = true;
    RunGuarded([&] { handled = HandleKey(*event) || (!isReadOnly() && HandleEditingKey(*event)); });
    if (handled) {
        event->accept();
        return;
    }
    // Without its text, so that no other combination of modifiers types past the filter.
    QKeyEvent silent(event->type(), event->key(), event->modifiers());
    QLineEdit::keyPressEvent(&silent);
    // Qt looks at the original event to decide whether the parent gets the key, so the answer is
    // carried over.
    event->setAccepted(silent.isAccepted());
}

void TCustomEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly())
        return event->ignore();
    // The range that the input method wants replaced, given relative to the caret, becomes the
    // selection, and the committed text then replaces it through `DoType`.
    if (event->replacementLength() > 0)
        setSelection(cursorPosition() + event->replacementStart(), event->replacementLength());
    // Qt would remove the selection, unchecked, to make room for a text that is still being composed.
    if (!hasSelectedText()) {
        // Carries the composed text without the commit string, which is typed separately below.
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&composing);
    }
    RunGuarded([&] { TypeText(event->commitString()); });
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton)
        return QLineEdit::mouseReleaseEvent(event);
    if (isReadOnly() || !QApplication::clipboard()->supportsSelection())
        return;
    const QString selection = QApplication::clipboard()->text(QClipboard::Selection);
    // Without a selection the paste goes in at the caret instead of replacing what was selected.
    deselect();
    RunGuarded([&] { DoPaste(selection); });
}

void TCustomEdit::dropEvent(QDropEvent* event)
{
    QDragLeaveEvent leave;
    // QLineEdit's own drop handler is not called, so a made-up leave event ends its drag state.
    dragLeaveEvent(&leave);
    if (isReadOnly() || !event->mimeData()->hasText())
        return event->ignore();
    // Never a move: the source would lose a text that the filter may refuse.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    RunGuarded([&] { DoPaste(event->mimeData()->text()); });
}

void TCustomEdit::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    // `popup` returns at once, so the menu has to outlive this method and delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const char* caption, bool enabled, const TNotifyEvent& command) {
        // The captions are looked up in QLineEdit's context, where Qt's own translations have
        // them.
        QAction* item = menu->addAction(QLineEdit::tr(caption));
        item->setEnabled(enabled);
        ConnectGuarded(item, &QAction::triggered, this, command);
    };
    const bool editable = !isReadOnly();
    const bool copyable = hasSelectedText() && echoMode() == Normal;
    add("&Undo", editable && CanUndo(), [this] { DoUndo(); });
    menu->addSeparator();
    add("Cu&t", editable && copyable, [this] { RemoveSelection(true); });
    add("&Copy", copyable, [this] { copy(); });
    add("&Paste", editable && !QApplication::clipboard()->text().isEmpty(), [this] { PasteClipboard(); });
    add("Delete", editable && hasSelectedText(), [this] { RemoveSelection(false); });
    menu->addSeparator();
    add("Select All", !text().isEmpty(), [this] { selectAll(); });
    menu->popup(event->globalPos());
}

bool TCustomEdit::event(QEvent* event)
{
    // A tooltip of the field's own takes precedence, and a masked text must not be shown in clear.
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty() || !WantsTextHint() || echoMode() != Normal)
        return QLineEdit::event(event);
    ShowClippedTextHint(this, text(), GetTextWidth() + InnerMargin);
    return true;
}
