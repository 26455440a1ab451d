/*
 * Puts a prefix before each section name on its way to the INI class underneath, and cuts it off
 * again when sections are listed. Writing wraps a value in an extra pair of quotes where reading
 * would otherwise strip something from it; TMemIniFileEx takes that pair off itself.
 */
#include "Common/options/IniFilesEx.h"

#include "Common/options/Options.h"

namespace {

bool IsEnclosedIn(const QString& value, QChar quote)
{
    // A single quote character alone also counts, since it is both start and end.
    return value.startsWith(quote) && value.endsWith(quote);
}

/// Reading takes outer blanks and one pair of quotes off a value.
QString Protected(const QString& value)
{
    const auto isBlank = [](QChar ch) { return ch == u' ' || ch == u'\t'; };
    // The test for an empty value must come first, as front() and back() need a character. A value
    // that has quotes gets a second pair, so that losing one pair on reading restores it.
    const bool fragile = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()) ||
                                              IsEnclosedIn(value, u'"') || IsEnclosedIn(value, u'\''));
    return fragile ? u'"' + value + u'"' : value;
}

} // namespace

void FilterSubSections(QStringList& names, const QString& parent, bool recursive)
{
    // The closing backslash keeps parent "App" from matching "Application". Names get one too in
    // the test below, so that "App" itself passes.
    const QString prefix = parent.isEmpty() ? parent : parent + u'\\';
    QStringList below;
    for (const QString& name : names) {
        if (!(name + u'\\').startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // For parent "App", "App\A\B" becomes "A\B", or just "A" when not recursive; "App" becomes
        // empty.
        const QString relative = name.mid(prefix.size()).section(u'\\', 0, recursive ? -1 : 0);
        if (!below.contains(relative, Qt::CaseInsensitive))
            below << relative;
    }
    names = below;
}

template <class IniFile>
QString TPrefixedIniFile<IniFile>::ReadString(const QString& section, const QString& key, const QString& fallback)
{
    return IniFile::ReadString(MakeSectionName(Prefix, section), key, fallback);
}

template <class IniFile>
void TPrefixedIniFile<IniFile>::WriteString(const QString& section, const QString& key, const QString& value)
{
    IniFile::WriteString(MakeSectionName(Prefix, section), key, Protected(value));
}

template <class IniFile>
QStringList TPrefixedIniFile<IniFile>::ReadSection(const QString& section)
{
    return IniFile::ReadSection(MakeSectionName(Prefix, section));
}

template <class IniFile>
TStringList TPrefixedIniFile<IniFile>::ReadSectionValues(const QString& section)
{
    return IniFile::ReadSectionValues(MakeSectionName(Prefix, section));
}

template <class IniFile>
QStringList TPrefixedIniFile<IniFile>::ReadSections(const QString& section, bool recursive)
{
    QStringList names = IniFile::ReadSections();
    FilterSubSections(names, MakeSectionName(Prefix, section), recursive);
    return names;
}

template <class IniFile>
void TPrefixedIniFile<IniFile>::EraseSection(const QString& section)
{
    IniFile::EraseSection(MakeSectionName(Prefix, section));
}

template <class IniFile>
void TPrefixedIniFile<IniFile>::DeleteKey(const QString& section, const QString& key)
{
    IniFile::DeleteKey(MakeSectionName(Prefix, section), key);
}

// The member bodies are visible only here, so a further base class needs its own line.
template class TPrefixedIniFile<TIniFile>;
template class TPrefixedIniFile<TMemIniFile>;

TMemIniFileEx::~TMemIniFileEx()
{
    try {
        // An exception leaving a destructor would end the program, so a failed write is only
        // logged.
        UpdateFile();
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
}

QString TMemIniFileEx::ReadString(const QString& section, const QString& key, const QString& fallback)
{
    // No stored value is a zero character, so it can stand for a missing one, whose fallback keeps its quotes.
    const QString missing(1, QChar::Null);
    const QString value = TPrefixedIniFile::ReadString(section, key, missing);
    if (value == missing)
        return fallback;
    // The size test keeps a lone quote character whole.
    return value.size() > 1 && IsEnclosedIn(value, u'"') ? value.mid(1, value.size() - 2) : value;
}

void TMemIniFileEx::WriteString(const QString& section, const QString& key, const QString& value)
{
    // One test over the joined texts covers names as well as the value.
    if (!(Prefix + section + key + value).contains(QChar::Null))
        TPrefixedIniFile::WriteString(section, key, value);
}
