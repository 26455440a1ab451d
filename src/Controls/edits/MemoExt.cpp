/*
 * Wraps a plain-text editor so that its callers see CR LF line breaks and a length limit on input.
 * `FDocumentText` mirrors Qt's raw document and serves to detect real changes, while `FText` is
 * what callers read. User edits reach `FText` through `TextEdited`, and `SetText` writes it
 * directly; both then fire `OnChange`. Typing, pasting and input methods measure their text
 * against `RoomForInput`. Character indices count a break as two, unlike Qt's positions, and
 * `LineStarts` translates between the two.
 */
#include "Controls/edits/MemoExt.h"

#include "platform/runtime/Numbers.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace {

constexpr int LineBreakLength = 2;

/// Qt keeps line breaks as separator characters of its own.
QString WithLineBreaks(QString documentText)
{
    return documentText.replace(QChar::ParagraphSeparator, "\r\n").replace(QChar::LineSeparator, "\r\n");
}

Qt::ScrollBarPolicy PolicyOf(bool automatic, bool always)
{
    // The automatic option outranks the scroll bar style, which only counts without it.
    return automatic ? Qt::ScrollBarAsNeeded : always ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

} // namespace

QString TextCorrectCRLF(const QString& text)
{
    // Pairs are reduced first, as the second step would otherwise give them another CR.
    // "a\r\nb\nc" becomes "a\r\nb\r\nc", and a lone CR stays.
    return QString(text).replace("\r\n", "\n").replace(u'\n', "\r\n");
}

TMemoExt::TMemoExt(QWidget* parent, const QString& name) : QPlainTextEdit(parent), CControlEvents(this)
{
    setObjectName(name);
    setTabChangesFocus(true);
    document()->setDocumentMargin(2);
    UpdateScrollBars();
    ConnectGuarded(this, &QPlainTextEdit::textChanged, this, [this] { TextEdited(); });
}

void TMemoExt::TextEdited()
{
    // Qt also reports changes of formatting.
    const QString documentText = document()->toRawText();
    // The exchange runs even while `SetText` is at work, so the mirror stays current. `FText` then
    // keeps the caller's text instead of one rebuilt from the document.
    if (std::exchange(FDocumentText, documentText) == documentText || FSettingText)
        return;
    FText = WithLineBreaks(documentText);
    Notify(OnChange);
}

void TMemoExt::SetText(const QString& text)
{
    if (text == FText)
        return;
    {
        const CScopedValue setting(FSettingText, true);
        // Stored before the document changes, so that code reacting to Qt's signals already reads
        // the new text.
        FText = text;
        setPlainText(FText);
    }
    Notify(OnChange);
}

QStringList TMemoExt::GetLines() const
{
    return SplitLines(FText);
}

// Replaces the whole text. The lines "a" and "" become "a\r\n\r\n", because "a\r\n" would read
// back as "a" alone.
void TMemoExt::SetLines(const QStringList& lines)
{
    // An empty last line exists only by the break that ends it.
    SetText(lines.join("\r\n") + (!lines.isEmpty() && lines.last().isEmpty() ? "\r\n" : ""));
}

void TMemoExt::AddLine(const QString& line)
{
    SetLines(GetLines() << line);
    // Setting the text puts the caret at the start, so it is moved to bring the new line into
    // view.
    moveCursor(QTextCursor::End);
}

QString TMemoExt::GetIniStrings() const
{
    // Two lines "x" and "y" are stored as the entries LinesCnt=2, Lines0=x and Lines1=y.
    const QStringList lines = GetLines();
    QString state = "LinesCnt=" + QString::number(lines.size()) + u'\n';
    for (int i = 0; i < lines.size(); ++i)
        state += "Lines" + QString::number(i) + u'=' + lines[i] + u'\n';
    return state;
}

void TMemoExt::SetIniStrings(const QString& state)
{
    const TStringList entries = TStringList::FromText(state);
    // A state without a count says nothing about this field, so the text stays. A count of 0
    // empties it.
    if (entries.IndexOfName(u"LinesCnt") < 0)
        return;
    // By the entries rather than by the count, which a damaged file can make huge.
    const int count = StrToIntDef(entries.GetValue(u"LinesCnt"), 0);
    QMap<int, QString> lines;
    // From the last entry to the first, so that where a number occurs twice the first entry
    // overwrites the later one.
    for (int i = entries.GetCount() - 1; i >= 0; --i) {
        const QString key = entries.GetName(i);
        const int number = key.startsWith("Lines", Qt::CaseInsensitive) ? StrToIntDef(key.mid(5), -1) : -1;
        // Only the plain decimal name counts: "Lines01" or "Lines+1" is another key.
        if (number >= 0 && number < count && key.mid(5) == QString::number(number))
            lines[number] = entries.GetValueFromIndex(i);
    }
    // The map yields its values by ascending number, whatever the order of the entries. Missing
    // numbers leave no empty line.
    SetLines(lines.values());
}

void TMemoExt::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    // Qt's read-only mode allows selection by mouse alone, so the keyboard is added after that
    // call, which would reset the flags. Making the memo editable again restores Qt's editing
    // flags.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TMemoExt::SetOptions(TMemoExtOptions options)
{
    FOptions = options;
    UpdateScrollBars();
}

void TMemoExt::SetScrollBars(TScrollStyle scrollBars)
{
    FScrollBars = scrollBars;
    UpdateScrollBars();
}

void TMemoExt::SetWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? WidgetWidth : NoWrap);
    UpdateScrollBars();
}

void TMemoExt::UpdateScrollBars()
{
    setVerticalScrollBarPolicy(
        PolicyOf(FOptions.Contains(meoAutoVertScroll), FScrollBars == ssVertical || FScrollBars == ssBoth));
    // Wrapped lines need no automatic bar, so with word wrap the style alone decides.
    setHorizontalScrollBarPolicy(PolicyOf(FOptions.Contains(meoAutoHorizScroll) && !GetWordWrap(),
                                          FScrollBars == ssHorizontal || FScrollBars == ssBoth));
}

void TMemoExt::UpdateColor()
{
    SetControlColor(this, GetColor());
}

void TMemoExt::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::EnabledChange)
        UpdateColor();
    QPlainTextEdit::changeEvent(event);
}

int TMemoExt::GetFirstVisibleLine() const
{
    // The scroll bar of QPlainTextEdit counts lines, not pixels, so its value is the line itself.
    return verticalScrollBar()->value();
}

void TMemoExt::SetFirstVisibleLine(int line)
{
    if (line >= 0)
        verticalScrollBar()->setValue(line);
}

std::vector<int> TMemoExt::LineStarts() const
{
    std::vector<int> starts;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        blockBoundingRect(block); // lays the block out
        // Qt counts one position per break, so each earlier block adds one more. In "ab\r\ncd" the
        // second block is at 3 for Qt and at 4 here.
        const int blockStart = block.position() + block.blockNumber() * (LineBreakLength - 1);
        starts.push_back(blockStart);
        // Further rows exist only where a block wraps. The first is already in the list, so the
        // loop starts at 1.
        for (int i = 1; i < block.layout()->lineCount(); ++i)
            starts.push_back(blockStart + block.layout()->lineAt(i).textStart());
    }
    return starts;
}

TPoint TMemoExt::PosFromCharIndex(int index) const
{
    const std::vector<int> starts = LineStarts();
    const auto line = std::upper_bound(starts.begin() + 1, starts.end(), index) - 1;
    return {index - *line, static_cast<int>(line - starts.begin())};
}

int TMemoExt::CharIndexFromPos(const TPoint& position) const
{
    const std::vector<int> starts = LineStarts();
    // A line that does not exist gives -1. The column is added without a check against the line's
    // length.
    return position.Y >= 0 && position.Y < std::ssize(starts) ? starts[position.Y] + position.X : -1;
}

// The text layout spaces lines by ascent, descent and leading, but never lets a negative leading
// pull them closer, as the plain line spacing of some fonts would.
int TMemoExt::GetLineHeight() const
{
    const QFontMetricsF metrics(font());
    return static_cast<int>(std::ceil(metrics.height() + std::max(0.0, metrics.leading())));
}

int TMemoExt::HeightOfLines(int count) const
{
    // Frame and document margin count twice, at the top and at the bottom.
    return count * GetLineHeight() + 2 * (frameWidth() + static_cast<int>(document()->documentMargin())) + 2;
}

void TMemoExt::SetHeightInLines(int count)
{
    FHeightInLines = count;
    updateGeometry();
}

QSize TMemoExt::sizeHint() const
{
    return {QPlainTextEdit::sizeHint().width(), HeightOfLines(FHeightInLines)};
}

QSize TMemoExt::minimumSizeHint() const
{
    return {QPlainTextEdit::minimumSizeHint().width(), HeightOfLines(1)};
}

int TMemoExt::RoomForInput() const
{
    if (FMaxLength <= 0)
        return std::numeric_limits<int>::max();
    // Input replaces the selection, so the selected text does not count. With a limit of 10, six
    // characters and two of them selected, there is room for 10 - 4 = 6. The document is measured
    // rather than `FText`, which may hold other breaks set from code.
    const qsizetype kept = WithLineBreaks(FDocumentText).size() - WithLineBreaks(textCursor().selectedText()).size();
    // A text set from code may exceed the limit, which leaves no room rather than a negative one.
    return std::max(0, FMaxLength - static_cast<int>(kept));
}

void TMemoExt::InsertWithinLimit(const QString& text)
{
    // Every kind of break ends up as CR LF, and must be counted so.
    const QString whole = TextCorrectCRLF(WithLineBreaks(text).replace("\r\n", "\n").replace(u'\r', u'\n'));
    QString fitting = whole.left(RoomForInput());
    if (fitting.size() < whole.size()) {
        QApplication::beep();
        // The cut must not leave half a line break or half a surrogate pair. With room for 3,
        // "ab\r\ncd" is cut to "ab\r" and then to "ab".
        if (fitting.endsWith(u'\r') || (!fitting.isEmpty() && fitting.back().isHighSurrogate()))
            fitting.chop(1);
    }
    // Inserting nothing would still delete the selection, so it is left out when nothing fits.
    if (!fitting.isEmpty())
        insertPlainText(fitting);
    ensureCursorVisible();
}

void TMemoExt::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event)) {
        // An ignored Enter goes on to the parent, where a dialog can use it. Ctrl+Enter makes a
        // line break even when plain Enter does not.
        if (isReadOnly() || (!FWantReturns && !event->modifiers().testFlag(Qt::ControlModifier)))
            event->ignore();
        else
            InsertWithinLimit("\n");
        return;
    }
    const QString typed = event->key() == Qt::Key_Tab ? event->text() : TypedText(*event);
    // Keys without text have size 0 and pass even when the memo is full, so moving and deleting
    // still work.
    if (!isReadOnly() && typed.size() > RoomForInput())
        QApplication::beep();
    else
        QPlainTextEdit::keyPressEvent(event);
}

void TMemoExt::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().size() - event->replacementLength() > RoomForInput())
        event->setCommitString({});
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemoExt::insertFromMimeData(const QMimeData* source)
{
    // Qt brings both pastes and drops here, and only their plain text is used.
    if (!isReadOnly())
        InsertWithinLimit(source->text());
}

bool TMemoExt::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QPlainTextEdit::viewportEvent(event);
    ShowHintAt(static_cast<QHelpEvent*>(event)->pos());
    return true;
}

void TMemoExt::ShowHintAt(QPoint point)
{
    if (FOptions.Contains(meoFullTextInHint)) {
        // A scroll bar with a range above 0 means that part of the text lies out of view.
        const bool cutOff = verticalScrollBar()->maximum() > 0 || horizontalScrollBar()->maximum() > 0;
        return cutOff ? ShowTextHint(this, toPlainText(), {}) : HideHint();
    }
    const QTextBlock line = cursorForPosition(point).block();
    const QRect area = blockBoundingGeometry(line).translated(contentOffset()).toAlignedRect();
    const bool cutOff = !GetWordWrap() && viewport()->width() < fontMetrics().horizontalAdvance(line.text()) + 2;
    // Below the last line Qt still reports the nearest one, so the height is checked to keep the
    // hint out of the empty area.
    if (cutOff && point.y() <= area.bottom())
        ShowTextHint(this, line.text(), {0, area.top() - 3}, {0, area.top(), width(), area.height()});
    else
        HideHint();
}
