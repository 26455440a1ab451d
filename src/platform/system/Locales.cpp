/*
 * Answers questions about a fixed table of languages and puts them in order of preference. Names
 * and abbreviations are looked up by numeric id. The order comes from comparing the table with the
 * machine's configured locale and then with the locale Qt reports for the process.
 */
#include "platform/system/Locales.h"

#include <QLocale>

namespace {

struct CLanguage {
    unsigned Lcid;
    const char* Abbreviation;
    const char* LocaleName;
};

// The order matters: it decides between languages that fit equally well in `PreferredLanguages`.
constexpr CLanguage Languages[] = {
    {1058, "UKR", "uk_UA"}, {1033, "ENU", "en_US"}, {2057, "ENG", "en_GB"}, {1049, "RUS", "ru_RU"},
    {1026, "BGR", "bg_BG"}, {1029, "CSY", "cs_CZ"}, {1031, "DEU", "de_DE"}, {1036, "FRA", "fr_FR"},
    {1038, "HUN", "hu_HU"}, {1040, "ITA", "it_IT"}, {1045, "PLK", "pl_PL"}, {1048, "ROM", "ro_RO"},
    {1051, "SKY", "sk_SK"}, {1055, "TRK", "tr_TR"}, {1059, "BEL", "be_BY"}, {1061, "ETI", "et_EE"},
    {1062, "LVI", "lv_LV"}, {1063, "LTH", "lt_LT"}, {1079, "KAT", "ka_GE"}, {3082, "ESN", "es_ES"},
};

const CLanguage* FindLanguage(unsigned lcid)
{
    const auto found = std::ranges::find(Languages, lcid, &CLanguage::Lcid);
    return found == std::end(Languages) ? nullptr : found;
}

// The first line that begins with `LANG=` counts, with its quotes removed. Without one the C
// locale is returned, which fits nothing in the table.
QLocale MachineLocale()
{
    QFile settings("/etc/default/locale");
    if (settings.open(QIODevice::ReadOnly)) {
        for (QByteArray line : settings.readAll().split('\n')) {
            if (line.startsWith("LANG="))
                return QLocale(QString::fromLatin1(line.mid(5).replace('"', "")));
        }
    }
    return QLocale::c();
}

} // namespace

QString LanguageAbbreviation(unsigned lcid)
{
    const CLanguage* language = FindLanguage(lcid);
    return language ? language->Abbreviation : QString();
}

QString LanguageNativeName(unsigned lcid)
{
    const CLanguage* language = FindLanguage(lcid);
    return language ? QLocale(language->LocaleName).nativeLanguageName() : QString();
}

std::vector<unsigned> PreferredLanguages()
{
    std::vector<unsigned> ids;
    const auto addAll = [&](const auto& fits) {
        for (const CLanguage& language : Languages) {
            if (fits(QLocale(language.LocaleName)) && std::ranges::count(ids, language.Lcid) == 0)
                ids.push_back(language.Lcid);
        }
    };
    // The exact locale goes before its relatives: if `en_GB` is wanted, 2057 comes first and 1033
    // follows.
    for (const QLocale& wanted : {MachineLocale(), QLocale::system()}) {
        addAll([&](const QLocale& locale) { return locale.name() == wanted.name(); });
        addAll([&](const QLocale& locale) { return locale.language() == wanted.language(); });
    }
    // Adds what is left, so the result holds each language of the table once, even if neither
    // locale is known.
    addAll([](const QLocale&) { return true; });
    return ids;
}
