/*
 * Turns typed values into INI text and back, over the INI object that a derived class supplies
 * through GetIniFile. The typed methods end in the ReadString and WriteString that take a
 * subsection, where MakeSectionName joins both names. The root path is shared state:
 * ReadSubSectionNames changes it for the length of a call and then puts it back. Deleting, erasing
 * and the WriteString without a subsection flush at once; the WriteString with a subsection does
 * not.
 */
#include "Common/options/Options.h"

#include "Common/text/ParseUtils.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"

TCustomOptions* g_IniOptions = nullptr;
TCustomOptions* g_MemOptions = nullptr;

namespace {

const QString DateFormat = "dd'.'mm'.'yyyy";
// Minutes are "nn", because "mm" stands for the month in these formats. The quoted separators are
// literal, so regional settings do not replace them.
const QString TimeFormat = "hh':'nn':'ss";

QString ListItemKey(const QString& prefix, int index)
{
    return prefix + u'_' + QString::number(index);
}

/// Older versions wrote the index without the "_".
bool IsListItemKey(const QString& key, const QString& prefix)
{
    // For the prefix "Item", "Item_3" and "item12" are list items, while "ItemCnt" and "Item_" are
    // not.
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    QStringView index = QStringView(key).sliced(prefix.size());
    if (index.startsWith(u'_'))
        index = index.sliced(1);
    // all_of is true for an empty range, so a key without digits has to be ruled out first.
    return !index.isEmpty() && std::ranges::all_of(index, IsDigitChar);
}

} // namespace

void FreeGlobalOptions()
{
    // Both pointers may name one object, which must be deleted only once.
    if (g_IniOptions == g_MemOptions)
        g_IniOptions = nullptr;
    // The pointer is null before the destructor runs, so code called from there finds no
    // half-destroyed store, and a second call deletes null, which does nothing.
    delete std::exchange(g_MemOptions, nullptr);
    delete std::exchange(g_IniOptions, nullptr);
}

QString MakeSectionName(const QString& section, const QString& subSection)
{
    const QString head = Trim(section);
    const QString tail = Trim(subSection);
    return head.isEmpty() || tail.isEmpty() ? head + tail : head + u'\\' + tail;
}

void TCustomOptions::SetRootPath(const QString& path)
{
    if (path == FRootPath)
        return;
    FRootPath = Trim(path).replace(u'.', u'\\');
    while (FRootPath.startsWith(u'\\'))
        FRootPath.remove(0, 1);
    while (FRootPath.endsWith(u'\\'))
        FRootPath.chop(1);
    // Called only once the path has its final form, since a derived class may read it from here.
    OnAccess(true);
}

QString TCustomOptions::SaveToText()
{
    TStringList lines;
    SaveToStrings(lines);
    return lines.GetText();
}

void TCustomOptions::LoadFromText(const QString& text)
{
    LoadFromStrings(TStringList::FromText(text));
}

QString TCustomOptions::ReadString(const QString& section, const QString& ident, const QString& def)
{
    return GetIniFile().ReadString(section, ident, def);
}

QString TCustomOptions::ReadString(const QString& section, const QString& subSection, const QString& ident,
                                   const QString& def)
{
    // The typed reads rely on this: an Exception from the store becomes the default. The overload
    // without a subsection lets it through.
    try {
        return ReadString(MakeSectionName(section, subSection), ident, def);
    } catch (const Exception&) {
        return def;
    }
}

bool TCustomOptions::ReadBool(const QString& section, const QString& subSection, const QString& ident, bool def)
{
    // Understands the three spellings of WriteBool. Other text is tried as a number, so "5" is
    // true and "0" false; a missing or unreadable value gives `def`.
    const QString text = ReadString(section, subSection, ident, {});
    if (SameText(text, u"true") || SameText(text, u"yes"))
        return true;
    if (SameText(text, u"false") || SameText(text, u"no"))
        return false;
    return StrToIntDef(text, def) != 0;
}

int TCustomOptions::ReadInteger(const QString& section, const QString& subSection, const QString& ident, int def)
{
    return StrToIntDef(ReadString(section, subSection, ident, {}), def);
}

double TCustomOptions::ReadFloat(const QString& section, const QString& subSection, const QString& ident, double def)
{
    // The same invariant format as in WriteFloat, so a number written under one regional setting
    // reads back under another.
    return StrToFloatDef(ReadString(section, subSection, ident, {}), def, InvariantFormatSettings());
}

TDateTime TCustomOptions::ReadDateTime(const QString& section, const QString& subSection, const QString& ident,
                                       TDateTime def)
{
    return TryStrToDateTime(ReadString(section, subSection, ident, {})).value_or(def);
}

void TCustomOptions::ReadStrings(const QString& section, const QString& subSection, TStringList& lines,
                                 const QString& prefix)
{
    // A damaged count must not keep the program busy adding empty lines.
    constexpr int MostMissingItems = 1000;
    // `lines` holds the section's keys for a moment, just to bound the count. With 4 keys and a
    // stored count of 1000000, at most 1004 items are read. A negative count gives an empty list.
    ReadSectionKeys(section, subSection, lines);
    const int count =
        std::min(ReadInteger(section, subSection, prefix + "Cnt", 0), lines.GetCount() + MostMissingItems);

    lines.Clear();
    for (int index = 0; index < count; ++index) {
        // The older key serves as the default of the newer one, so the newer wins when both exist.
        // An item with neither becomes an empty line, which keeps the later items at their index.
        const QString olderForm = ReadString(section, subSection, prefix + QString::number(index), {});
        lines.Add(ReadString(section, subSection, ListItemKey(prefix, index), olderForm));
    }
}

void TCustomOptions::WriteString(const QString& section, const QString& ident, const QString& value)
{
    GetIniFile().WriteString(section, ident, value);
    Flush();
}

void TCustomOptions::WriteString(const QString& section, const QString& subSection, const QString& ident,
                                 const QString& value)
{
    GetIniFile().WriteString(MakeSectionName(section, subSection), ident, value);
}

void TCustomOptions::WriteBool(const QString& section, const QString& subSection, const QString& ident, bool value,
                               int style)
{
    if (style == BoolAsNumber)
        WriteInteger(section, subSection, ident, value);
    else if (style == BoolAsYesNo)
        WriteString(section, subSection, ident, value ? "yes" : "no");
    else
        WriteString(section, subSection, ident, value ? "true" : "false");
}

void TCustomOptions::WriteInteger(const QString& section, const QString& subSection, const QString& ident, int value,
                                  int hexDigits)
{
    // The cast lets a negative value be written in hexadecimal as its 32-bit pattern: -1 with 8
    // digits gives 0xFFFFFFFF.
    WriteString(section, subSection, ident,
                hexDigits > 0 ? "0x" + IntToHex(quint32(value), hexDigits) : IntToStr(value));
}

void TCustomOptions::WriteFloat(const QString& section, const QString& subSection, const QString& ident, double value)
{
    WriteString(section, subSection, ident, FloatToStr(value, InvariantFormatSettings()));
}

void TCustomOptions::WriteDate(const QString& section, const QString& subSection, const QString& ident, TDateTime value)
{
    WriteString(section, subSection, ident, FormatDateTime(DateFormat, value));
}

void TCustomOptions::WriteTime(const QString& section, const QString& subSection, const QString& ident, TDateTime value)
{
    WriteString(section, subSection, ident, FormatDateTime(TimeFormat, value));
}

void TCustomOptions::WriteDateTime(const QString& section, const QString& subSection, const QString& ident,
                                   TDateTime value)
{
    WriteString(section, subSection, ident, FormatDateTime(DateFormat + u' ' + TimeFormat, value));
}

void TCustomOptions::WriteStrings(const QString& section, const QString& subSection, const TStringList& lines,
                                  const QString& prefix)
{
    // The keys are gathered first, so deleting does not disturb the loop. Items in both key forms
    // go: otherwise a list cut from 5 lines to 2 would leave three stray entries behind. Other
    // keys of the section stay.
    TStringList keys;
    ReadSectionKeys(section, subSection, keys);
    for (const QString& key : keys) {
        if (IsListItemKey(key, prefix))
            DeleteKey(section, subSection, key);
    }
    WriteInteger(section, subSection, prefix + "Cnt", lines.GetCount());
    for (int index = 0; index < lines.GetCount(); ++index)
        WriteString(section, subSection, ListItemKey(prefix, index), lines[index]);
}

TOptionValueKind TCustomOptions::GetValueKind(const QString& section, const QString& subSection, const QString& ident)
{
    return ValueExists(section, subSection, ident) ? ValuePresent : ValueMissing;
}

bool TCustomOptions::ValueExists(const QString& section, const QString& subSection, const QString& ident)
{
    return GetIniFile().ValueExists(MakeSectionName(section, subSection), ident);
}

void TCustomOptions::DeleteKey(const QString& section, const QString& subSection, const QString& ident)
{
    GetIniFile().DeleteKey(MakeSectionName(section, subSection), ident);
    Flush();
}

bool TCustomOptions::SectionExists(const QString& section, const QString& subSection)
{
    return GetIniFile().SectionExists(MakeSectionName(section, subSection));
}

void TCustomOptions::ReadSubSectionNames(const QString& section, TStringList& lines, bool recursive)
{
    // Set up before the path changes, so the old root returns even when listing raises. The saved
    // path is already in its final form and passes through SetRootPath unchanged.
    const CScopeExit restoreRoot([this, root = FRootPath] { SetRootPath(root); });
    SetRootPath(MakeSectionName(FRootPath, section));
    ReadSectionNames(lines, recursive);
}

void TCustomOptions::ReadSection(const QString& section, TStringList& lines)
{
    lines = GetIniFile().ReadSection(section);
}

void TCustomOptions::ReadSectionKeys(const QString& section, const QString& subSection, TStringList& lines)
{
    ReadSection(MakeSectionName(section, subSection), lines);
}

void TCustomOptions::ReadSectionValues(const QString& section, TStringList& lines)
{
    lines = GetIniFile().ReadSectionValues(section);
}

void TCustomOptions::ReadSectionValues(const QString& section, const QString& subSection, TStringList& lines)
{
    TStringList keys;
    ReadSectionKeys(section, subSection, keys);
    lines.Clear();
    for (const QString& untrimmed : keys) {
        const QString key = Trim(untrimmed);
        // Of keys that occur twice the first is kept. Going through ReadString gives each value as
        // a single read would, without protecting quotes.
        if (!key.isEmpty() && lines.IndexOfName(key) < 0)
            lines.Add(key + u'=' + ReadString(section, subSection, key, {}));
    }
}

void TCustomOptions::WriteSectionValues(const QString& section, const QString& subSection, const TStringList& lines)
{
    QStringList written;
    for (int index = 0; index < lines.GetCount(); ++index) {
        const QString key = Trim(lines.GetName(index));
        // The first line with a name wins, whatever its case: of "a=1" and "A=2" only "a=1" is
        // written. Without this check the later line would overwrite the earlier one. Lines
        // without a name are skipped.
        if (key.isEmpty() || written.contains(key, Qt::CaseInsensitive))
            continue;
        WriteString(section, subSection, key, lines.GetValueFromIndex(index));
        written << key;
    }
}

void TCustomOptions::ReplaceSection(const QString& section, const QString& subSection, const TStringList& lines)
{
    // Erasing first removes keys that `lines` no longer has; with no lines the section stays
    // erased.
    EraseSection(section, subSection);
    WriteSectionValues(section, subSection, lines);
}

void TCustomOptions::EraseSection(const QString& section, const QString& subSection)
{
    GetIniFile().EraseSection(MakeSectionName(section, subSection));
    Flush();
}

void TCustomOptions::EraseSectionTree(const QString& section)
{
    TStringList names;
    // The names are complete before anything is erased, and relative to `section`, so EraseSection
    // can join them to it again. An empty `section` takes everything below the root path.
    ReadSubSectionNames(section, names, true);
    // Runs backwards: the names "", "B" and "B\C" under "A" erase "A\B\C", then "A\B", then "A".
    for (int index = names.GetCount() - 1; index >= 0; --index)
        EraseSection(section, names[index]);
    EraseSection(section);
}
