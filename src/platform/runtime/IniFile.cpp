/*
 * Keeps ini content as named sections of `key=value` lines. `TMemIniFile` works in memory, reading
 * its file when constructed and writing it only at `UpdateFile`. `TIniFile` treats the file as the
 * truth: a read goes through `Current`, which loads the bytes each time but parses them only when
 * they differ, and a write goes through `Change`, which rereads the file under a lock, applies one
 * edit and replaces the file if its lines changed.
 */
#include "platform/runtime/IniFile.h"

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"

#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

TStringList LinesIn(const QByteArray& bytes)
{
    return TStringList::FromText(DecodeTextFile(bytes));
}

QString WithoutQuotes(const QString& value)
{
    // A lone quote mark is no pair, hence the size check.
    const bool quoted = value.size() > 1 && value.front() == value.back() && (value[0] == u'"' || value[0] == u'\'');
    return quoted ? value.mid(1, value.size() - 2) : value;
}

/// Makes writers of one file take turns. The lock is on the folder, because the file itself gets replaced. A holder
/// that is stuck is not waited for.
int LockFolderOf(const QString& fileName)
{
    const int folder = open(QFile::encodeName(ExtractFilePath(fileName) + u'.').constData(), O_RDONLY | O_CLOEXEC);
    // Waits about five seconds at most and then goes on without the lock; a failure other than a
    // held lock ends the wait at once. The caller closes the handle, which frees the lock.
    for (int attempt = 0; attempt < 5000 && flock(folder, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK; ++attempt)
        QThread::msleep(1);
    return folder;
}

} // namespace

TCustomIniFile::TCustomIniFile(const QString& fileName) : FFileName(NormalizePath(fileName)) {}

bool TCustomIniFile::ValueExists(const QString& section, const QString& key)
{
    return ReadSection(section).contains(key, Qt::CaseInsensitive);
}

bool TCustomIniFile::SectionExists(const QString& section)
{
    // Only lines with a key count, so a bare header passes for a missing section.
    return !ReadSection(section).isEmpty();
}

TMemIniFile::TMemIniFile(const QString& fileName) : TCustomIniFile(fileName)
{
    // A missing file means empty content, but one that exists and cannot be opened raises, which
    // `TIniFile::Change` relies on.
    if (!FFileName.isEmpty() && FileExists(FFileName))
        SetStrings(LinesIn(LoadFile(FFileName)));
}

TMemIniFile::CSection* TMemIniFile::Find(const QString& name)
{
    const auto found = std::find_if(FSections.begin(), FSections.end(),
                                    [&](const CSection& section) { return SameText(section.Name, name); });
    return found == FSections.end() ? nullptr : &*found;
}

TMemIniFile::CSection& TMemIniFile::FindOrAdd(const QString& name)
{
    CSection* section = Find(name);
    return section ? *section : FSections.emplace_back(CSection{name, {}});
}

QString TMemIniFile::ReadString(const QString& section, const QString& key, const QString& fallback)
{
    const CSection* found = Find(section);
    const int index = found ? found->Lines.IndexOfName(key) : -1;
    return index < 0 ? fallback : found->Lines.GetValueFromIndex(index);
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    TStringList& lines = FindOrAdd(section).Lines;
    const int index = lines.IndexOfName(key);
    // An existing key keeps its place; a new one gets an empty line first, which is filled at
    // once.
    lines.SetString(index < 0 ? lines.Add({}) : index, key + u'=' + value);
}

QStringList TMemIniFile::ReadSection(const QString& section)
{
    QStringList keys;
    // The qualified name keeps the call in this class, whatever a derived one overrides.
    const TStringList lines = TMemIniFile::ReadSectionValues(section);
    for (int index = 0; index < lines.GetCount(); ++index)
        if (const QString key = lines.GetName(index); !key.isEmpty())
            keys += key;
    return keys;
}

TStringList TMemIniFile::ReadSectionValues(const QString& section)
{
    const CSection* found = Find(section);
    return found ? found->Lines : TStringList();
}

QStringList TMemIniFile::ReadSections()
{
    QStringList names;
    for (const CSection& section : FSections)
        names += section.Name;
    return names;
}

void TMemIniFile::EraseSection(const QString& section)
{
    std::erase_if(FSections, [&](const CSection& candidate) { return SameText(candidate.Name, section); });
}

void TMemIniFile::DeleteKey(const QString& section, const QString& key)
{
    if (CSection* found = Find(section))
        found->Lines.SetValue(key, {});
}

void TMemIniFile::UpdateFile()
{
    // UTF-16 can hold characters that Windows-1251 lacks, and its mark tells `LinesIn` how to read
    // the file back.
    if (!FFileName.isEmpty())
        SaveFile(FFileName, ToUtf16File(GetStrings().GetText()));
}

void TMemIniFile::Rename(const QString& fileName)
{
    // Touches no file: the content goes to the new name at the next `UpdateFile`.
    FFileName = NormalizePath(fileName);
}

TStringList TMemIniFile::GetStrings() const
{
    TStringList lines;
    for (const CSection& section : FSections) {
        lines.Add(u'[' + section.Name + u']');
        lines.AddStrings(section.Lines);
        lines.Add({});
    }
    return lines;
}

void TMemIniFile::SetStrings(const TStringList& lines)
{
    Clear();
    CSection* section = nullptr;
    for (const QString& untrimmed : lines) {
        const QString line = Trim(untrimmed);
        // Blank lines and `;` comments are not stored, so `GetStrings` cannot give them back.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        // A section name met again adds to the section it already has. Lines ahead of the first
        // header belong to no section and are dropped. The others are split at their first `=`,
        // without the blanks around it: `Size = 10` is stored as `Size=10`.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = &FindOrAdd(Trim(line.mid(1, line.size() - 2)));
        else if (const qsizetype sign = line.indexOf(u'='); section)
            section->Lines.Add(sign < 0 ? line : TrimRight(line.left(sign)) + u'=' + TrimLeft(line.mid(sign + 1)));
    }
}

TMemIniFile& TIniFile::Current()
{
    QByteArray bytes;
    try {
        bytes = LoadFile(FFileName);
    } catch (const EStreamError&) {
        // A missing or unreadable file gives the defaults.
    }
    // A file that has disappeared gives no bytes, which differ from what was parsed before, so the
    // old values do not linger.
    if (bytes != FParsedBytes) {
        FContent.SetStrings(LinesIn(bytes));
        FParsedBytes = bytes;
    }
    return FContent;
}

void TIniFile::Change(const std::function<void(TMemIniFile&)>& change)
{
    // Held from the reading to the replacing: otherwise two writers could start from the same
    // content and the later one would undo the other's change. It is released on exceptions too.
    const CScopeExit unlock([folder = LockFolderOf(FFileName)] { close(folder); });
    try {
        // Not through `Current`: a file that is there but cannot be read must not be replaced.
        TMemIniFile content(FFileName);
        // Both sides are compared as parsed lines, so an edit that alters nothing leaves the file
        // alone.
        const TStringList before = content.GetStrings();
        change(content);
        if (content.GetStrings() != before)
            content.UpdateFile();
    } catch (const EStreamError&) {
        throw EIniFileException(TranslateMessage("Unable to write to %s").replace("%s", FFileName));
    }
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& fallback)
{
    TMemIniFile& content = Current();
    // Existence is asked first, so that quotes come off a stored value only; the fallback returns
    // as given.
    return content.ValueExists(section, key) ? WithoutQuotes(content.ReadString(section, key)) : fallback;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Change([&](TMemIniFile& content) { content.WriteString(section, key, value); });
}

QStringList TIniFile::ReadSection(const QString& section)
{
    return Current().ReadSection(section);
}

TStringList TIniFile::ReadSectionValues(const QString& section)
{
    TStringList lines;
    TMemIniFile& content = Current();
    // Lines without a key are left out and values lose their quotes, whereas `TMemIniFile` returns
    // its lines as stored.
    for (const QString& key : content.ReadSection(section))
        lines.Add(key + u'=' + WithoutQuotes(content.ReadString(section, key)));
    return lines;
}

QStringList TIniFile::ReadSections()
{
    return Current().ReadSections();
}

void TIniFile::EraseSection(const QString& section)
{
    Change([&](TMemIniFile& content) { content.EraseSection(section); });
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    // A key that stays behind does no harm, so a failure to remove it is not reported.
    try {
        Change([&](TMemIniFile& content) { content.DeleteKey(section, key); });
    } catch (const EIniFileException&) {
    }
}
