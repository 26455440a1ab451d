#include "Common/localization/LocalizationManager.h"

#include "Common/localization/LanguageReader.h"
#include "Common/pack/DataPack.h"
#include "Common/pack/PackedDir.h"
#include "Common/text/Codepages.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"
#include "platform/system/Locales.h"
#include "platform/ui/Guard.h"

#include <QActionGroup>
#include <QDir>
#include <QMenu>

namespace {

constexpr char16_t LanguageEntry[] = u"localization";
constexpr char BadLanguageString[] = "Internal error: can't load language resource string";

/// From the header line "#422#Name".
std::optional<CLocalizationFileInfo> LanguageOfFile(const QString& path)
{
    constexpr int HeadSize = 2048;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    CLanguageReader reader(str_TryFromUtf8(file.read(HeadSize), true));
    if (!reader.At(u'#'))
        return std::nullopt;

    const QString header = reader.TakeLine().toString();
    const auto lcid = unsigned(std::strtoul(header.section(u'#', 1, 1).toLatin1().constData(), nullptr, 16));
    const QString abbreviation = LanguageAbbreviation(lcid);
    if (abbreviation.isEmpty())
        return std::nullopt;
    const QString name = header.section(u'#', 2);
    return CLocalizationFileInfo(lcid, path, abbreviation, name.isEmpty() ? LanguageNativeName(lcid) : name);
}

} // namespace

CLocalizationFileInfo::CLocalizationFileInfo(unsigned lcid, const QString& filePath, const QString& abbreviation,
                                             const QString& languageName)
    : Lcid(lcid), Abbreviation(abbreviation), LanguageName(languageName), FilePath(filePath)
{
}

bool CLocalizationFileInfo::operator<(const CLocalizationFileInfo& other) const
{
    return std::tie(Abbreviation, LanguageName) < std::tie(other.Abbreviation, other.LanguageName);
}

void TLocalizationManager::ReadLocalizationFilesListFromPack(const QString& packFile, int dataVersion)
{
    FListSource = packFile;
    FListFromPack = true;

    TPackedDir pack(packFile);
    TStringList names;
    pack.GetFileNames(names);
    if (names.IsEmpty())
        throw Exception("Bad or missing language file " + packFile);
    if (dataVersion != 0 && dataVersion != pack.DataVersion)
        throw Exception("Language file " + packFile + " has incompatible data version ");

    for (int index = 0; index < names.GetCount(); ++index) {
        const auto lcid = unsigned(names.GetObject(index));
        if (SameText(names[index], LanguageEntry) && !LanguageNativeName(lcid).isEmpty())
            FLocalizations.emplace_back(lcid, QString(), LanguageAbbreviation(lcid), LanguageNativeName(lcid));
    }
}

void TLocalizationManager::ReadLocalizationFilesListFromPath(const QString& folder)
{
    FListFromPack = false;
    FListSource = folder.isEmpty() ? "/" : IncludeTrailingPathDelimiter(folder);
    for (const QString& name : QDir(FListSource).entryList({"*.ini"}, QDir::Files | QDir::Hidden)) {
        if (const auto language = LanguageOfFile(FListSource + name))
            FLocalizations.push_back(*language);
    }
}

const CLocalizationFileInfo* TLocalizationManager::FindInLocalizationList(unsigned lcid) const
{
    const auto found = std::ranges::find(FLocalizations, lcid, &CLocalizationFileInfo::Lcid);
    return lcid == 0 || found == FLocalizations.end() ? nullptr : &*found;
}

bool TLocalizationManager::IsLocalizationAvailable(unsigned lcid) const
{
    if (lcid == 0)
        throw Exception("Internal error: localization with id 0 is not exists");
    return FindInLocalizationList(lcid) != nullptr;
}

void TLocalizationManager::FillLocalizationsList(TStringList& list) const
{
    list.Clear();
    for (const CLocalizationFileInfo& language : FLocalizations)
        list.Add(language.LanguageName, language.Lcid);
}

void TLocalizationManager::FillMenuItems(QMenu* parent, const std::function<void(unsigned lcid)>& onClick) const
{
    auto* group = new QActionGroup(parent);
    for (const CLocalizationFileInfo& language : FLocalizations) {
        QAction* item = group->addAction(language.LanguageName);
        item->setData(language.Lcid);
        item->setCheckable(true);
        item->setChecked(language.Lcid == FCurrentLcid);
        if (onClick)
            ConnectGuarded(item, &QAction::triggered, item, [onClick, lcid = language.Lcid] { onClick(lcid); });
        parent->addAction(item);
    }
}

const CLocalizationFileInfo* TLocalizationManager::ChooseLanguage(unsigned lcid, bool fallback) const
{
    const CLocalizationFileInfo* language = FindInLocalizationList(lcid);
    if (language || (lcid != 0 && !fallback))
        return language;
    for (const unsigned preferred : PreferredLanguages()) {
        if ((language = FindInLocalizationList(preferred)))
            return language;
    }
    return FLocalizations.empty() ? nullptr : &FLocalizations.front();
}

QString TLocalizationManager::ReadLanguageText(const CLocalizationFileInfo& language) const
{
    const bool inPack = FListFromPack && language.FilePath.isEmpty();
    return str_FromUtf8(inPack ? ReadPackEntry(FListSource, QString::fromUtf16(LanguageEntry), int(language.Lcid))
                               : LoadFile(language.FilePath),
                        true);
}

void TLocalizationManager::SetLocalizationFromFile(unsigned lcid, bool fallback)
{
    const CLocalizationFileInfo* language = ChooseLanguage(lcid, fallback);
    if (!language)
        throw Exception("Internal error: can't find language resource file for lcid " + QString::number(lcid));
    LoadText(language->Lcid, ReadLanguageText(*language), {},
             "Internal error: can't load language resource from file " + language->FilePath);
}

void TLocalizationManager::SetLocalizationFromString(unsigned lcid, const QString& text)
{
    LoadText(lcid, text, {}, BadLanguageString);
}

void TLocalizationManager::ForAnyDo(unsigned lcid, const TLocalizeEvent& handler)
{
    const CLocalizationFileInfo* language = FindInLocalizationList(lcid);
    if (!language)
        throw Exception("Error: no such locale " + QString::number(lcid));
    LoadText(0, ReadLanguageText(*language), handler, BadLanguageString);
}

void TLocalizationManager::LoadText(unsigned lcid, const QString& text, const TLocalizeEvent& handler,
                                    const QString& failure)
{
    FLanguageText = text;
    FCurrentLcid = lcid;
    if (!DoTextsChanged(handler) && RaiseInternalErrors)
        throw Exception(failure);
}

bool TLocalizationManager::DoTextsChanged(const TLocalizeEvent& handler)
{
    FSections.clear();
    if (!handler)
        FStrings.clear();

    CLanguageReader reader(FLanguageText);
    if (reader.At(u'#'))
        reader.TakeLine();
    do {
        const std::optional<QString> section = reader.TakeSectionName();
        if (!section)
            return false;
        FSections[*section] = reader.Position();
        if (!ParseSection(reader, *section, handler))
            return false;
    } while (!reader.AtEnd());

    if (!handler)
        RelocalizeComponents();
    return true;
}

bool TLocalizationManager::ParseSection(CLanguageReader& reader, const QString& section, const TLocalizeEvent& handler)
{
    while (!reader.AtSectionEnd()) {
        if (!handler && !section.isEmpty()) {
            reader.TakeLine();
        } else if (RaiseInternalErrors && !reader.HasEntryAhead()) {
            return false;
        } else if (const auto entry = reader.TakeEntry()) {
            if (handler)
                handler(section, entry->Key, entry->RawValue);
            else
                FStrings[entry->Key] = entry->Value;
        }
    }
    return true;
}

QString TLocalizationManager::Localize(const QString& text) const
{
    return Localize(text, text);
}

QString TLocalizationManager::Localize(const QString& text, const QString& defaultText) const
{
    return FStrings.value(text, defaultText);
}

const char16_t* TLocalizationManager::Localize_c_str(const char16_t* text) const
{
    const auto found = FStrings.constFind(QStringView(text).toString());
    return found == FStrings.cend() ? text : reinterpret_cast<const char16_t*>(found->utf16());
}

QString TLocalizationManager::LocalizeBasic(const QString& text) const
{
    return Localize(text);
}
