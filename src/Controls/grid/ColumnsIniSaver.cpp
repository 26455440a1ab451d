/*
 * Turns a grid's columns into a layout text and back. The reading helpers share one scheme: each
 * takes a view by reference and cuts off what it has read, so the next call goes on from there.
 * Entries from a grid or a text pass through add_item, which keeps names unique and the order
 * sensible. apply_to_dbgrid then matches entries to columns by field name, first handing out the
 * settings and afterwards moving the columns.
 */
#include "Controls/grid/ColumnsIniSaver.h"

#include "Common/text/ParseUtils.h"
#include "Controls/common/StateText.h"
#include "Controls/grid/Columns.h"
#include "platform/runtime/Text.h"

namespace {

void SkipBlanks(QStringView& text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
}

/// Passes blanks and then the word, when it is there.
bool Take(QStringView& text, QStringView word)
{
    // The blanks stay passed even when the word is missing, so a caller can try another word at
    // the same place.
    SkipBlanks(text);
    if (!text.startsWith(word, Qt::CaseInsensitive))
        return false;
    text = text.sliced(word.size());
    return true;
}

bool StartsWithDigit(QStringView text)
{
    return !text.isEmpty() && IsDigitChar(text[0]);
}

/// The low 16 bits of the first number; further digits and blanks are passed.
int16_t TakeWidth(QStringView& text)
{
    // Unsigned, so that a long number wraps instead of overflowing: 65636 gives 100. 40000 comes
    // out as -25536, which apply treats as the default width. Without digits the result is 0.
    uint16_t width = 0;
    for (SkipBlanks(text); StartsWithDigit(text); text = text.sliced(1))
        width = uint16_t(width * 10 + text[0].digitValue());
    while (StartsWithDigit(text) || text.startsWith(u' '))
        text = text.sliced(1);
    return int16_t(width);
}

/// Reads up to and past the closing quote, or to the end of the text.
QString TakeCaption(QStringView& text)
{
    QString caption;
    // A backslash acts on the next character only: n becomes a line feed, and a quote or a second
    // backslash stands for itself. A caption that is never closed uses up the text, so the check
    // for the closing brace then fails.
    bool escaped = false;
    while (!text.isEmpty()) {
        const QChar character = text[0];
        text = text.sliced(1);
        if (std::exchange(escaped, false))
            caption += character == u'n' ? QChar(u'\n') : character;
        else if (character == u'"')
            break;
        else if (character == u'\\')
            escaped = true;
        else
            caption += character;
    }
    return caption;
}

QString QuoteCaption(QString caption)
{
    // Backslashes are doubled first; done later, this would also double those put before quotes
    // and line feeds. Turning line feeds into two characters keeps the layout on one line.
    return '"' + caption.remove('\r').replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n") + '"';
}

} // namespace

void CColumnIniStr::clear()
{
    field_name.clear();
    caption.clear();
}

bool CColumnIniStr::operator==(const CColumnIniStr& other) const
{
    return SameText(field_name, other.field_name);
}

void CColumnIniStr::read(const TColumn* column, bool visibility, bool captions)
{
    width = int16_t(column->GetWidth());
    // When visibility takes no part, the entry counts as visible whatever the column says.
    visible = !visibility || column->GetVisible();
    column_no = 0;
    field_name = column->GetFieldName();
    // A caption equal to the field name is left out, so that it is not pinned down when the layout
    // is applied.
    has_caption = captions && column->GetTitle()->GetCaption() != field_name;
    caption = has_caption ? column->GetTitle()->GetCaption() : QString();
}

void CColumnIniStr::apply(TColumn* column, bool visibility, bool captions) const
{
    // The caption comes first, because the default width makes room for it.
    if (has_caption && captions)
        column->GetTitle()->SetCaption(caption);
    // The default is measured now and stored as a set width, so it no longer follows the field.
    column->SetWidth(width > 0 ? width : column->DefaultWidth());
    if (visibility)
        column->SetVisible(visible);
}

bool CColumnIniStr::read_ini_string(QStringView& cursor, bool visibility, bool captions)
{
    has_caption = false;
    // Members are filled while reading, so a false result can leave the entry half changed; only
    // the cursor is kept until the end.
    const qsizetype brace = cursor.indexOf(u'{');
    const qsizetype comma = brace < 0 ? -1 : cursor.indexOf(u',', brace);
    if (comma < 0)
        return false;
    field_name = Trim(cursor.sliced(brace + 1, comma - brace - 1).toString());

    QStringView rest = cursor.sliced(comma + 1);
    width = TakeWidth(rest);
    if (!Take(rest, u","))
        return false;
    const bool shown = Take(rest, u"true");
    if (!shown && !Take(rest, u"false"))
        return false;
    // The word must be there even when visibility takes no part; it is then read and ignored.
    visible = shown || !visibility;

    caption.clear();
    // The caption is read past even when captions take no part, or the closing brace would not be
    // found.
    if (Take(rest, u",") && Take(rest, u"\"")) {
        caption = TakeCaption(rest);
        has_caption = captions;
    }
    if (!Take(rest, u"}"))
        return false;
    cursor = rest;
    return true;
}

QString CColumnIniStr::get_ini_string(bool visibility, bool captions) const
{
    QStringList parts{field_name, QString::number(std::max<int>(width, 0)), visibility && !visible ? "false" : "true"};
    if (captions && has_caption)
        parts += QuoteCaption(caption);
    return "{ " + parts.join(", ") + " }";
}

CColumnsIniSaver::CColumnsIniSaver(bool use_visibility, bool use_captions)
    : use_visibility(use_visibility), use_captions(use_captions)
{
}

CColumnsIniSaver::CColumnsIniSaver(const TDBGridColumns* columns, bool use_visibility, bool use_captions)
    : CColumnsIniSaver(use_visibility, use_captions)
{
    append_from_dbgrid(columns);
}

CColumnsIniSaver::CColumnsIniSaver(const QString& text, bool use_visibility, bool use_captions)
    : CColumnsIniSaver(use_visibility, use_captions)
{
    append_from_dbgrid_ini_string(text);
}

CColumnsIniSaver::iterator CColumnsIniSaver::find(const QString& name)
{
    return std::find(begin(), end(), CColumnIniStr(name));
}

void CColumnsIniSaver::add_item(const CColumnIniStr& entry, int& position)
{
    // Adding X, B, Y in one run to A, B, C gives X, A, B, Y, C: B is overwritten where it stands,
    // and Y goes in behind it. The position is an index because insert can invalidate iterators.
    auto place = find(entry.field_name);
    if (place != end())
        *place = entry;
    else
        place = insert(begin() + std::clamp(position + 1, 0, int(size())), entry);
    position = int(place - begin());
}

void CColumnsIniSaver::append_from_dbgrid(const TDBGridColumns* columns)
{
    int position = -1;
    for (const auto& column : *columns) {
        // A column without a field name could not be matched again later.
        if (!column->GetFieldName().isEmpty())
            add_item({column.get(), use_visibility, use_captions}, position);
    }
}

bool CColumnsIniSaver::append_from_dbgrid_ini_string(const QString& text)
{
    const qsizetype brace = text.indexOf(u'{');
    if (brace < 0)
        return false;
    QStringView rest = QStringView(text).sliced(brace + 1);
    // The empty list needs its own way out, since the loop below demands at least one entry.
    if (Take(rest, u"}"))
        return true;

    int position = -1;
    do {
        SkipBlanks(rest);
        CColumnIniStr entry;
        // The brace is checked here because read_ini_string searches ahead for one and would pass
        // over stray text.
        if (!rest.startsWith(u'{') || !entry.read_ini_string(rest, use_visibility, use_captions))
            return false;
        add_item(entry, position);
    } while (Take(rest, u","));
    return Take(rest, u"}");
}

QString CColumnsIniSaver::get_dbgrid_ini_string() const
{
    QStringList entries;
    for (const CColumnIniStr& entry : *this)
        entries += entry.get_ini_string(use_visibility, use_captions);
    return entries.isEmpty() ? "{ }" : "{ " + entries.join(", ") + " }";
}

void CColumnsIniSaver::apply_to_dbgrid(TDBGridColumns* columns, bool drop_unmatched)
{
    // Holds back the layout that each caption, width and move would otherwise start.
    const CUpdateBracket bracket(*columns);
    for (CColumnIniStr& entry : *this)
        entry.column_no = 0;

    // Columns are collected first and moved later, because a move during the walk would shift the
    // indexes it relies on.
    std::vector<TColumn*> columnOfEntry(size());
    for (int index = 0; index < columns->GetCount(); ++index) {
        TColumn* column = columns->GetColumn(index);
        if (const auto entry = find(column->GetFieldName()); entry != end()) {
            entry->apply(column, use_visibility, use_captions);
            entry->column_no = uint16_t(index + 1);
            columnOfEntry[entry - begin()] = column;
        }
    }

    int place = 0;
    // For the layout C, Z, A and the columns A, B, C, first C goes to 0, then A to 1, giving C, A,
    // B. Z has no column and takes up no place.
    for (TColumn* column : columnOfEntry) {
        if (column)
            column->SetIndex(place++);
    }
    // This comes last, since erasing entries would break their match with columnOfEntry.
    if (drop_unmatched)
        std::erase_if(*this, [](const CColumnIniStr& entry) { return entry.column_no == 0; });
}

QString LayoutToIniStrings(const CColumnsIniSaver& layout)
{
    return "Columns=" + layout.get_dbgrid_ini_string();
}

QString LayoutTextOfIniStrings(const QString& state)
{
    // A state without this value gives an empty text, from which no entry is read.
    return StateValue(state, "Columns").value_or(QString());
}
