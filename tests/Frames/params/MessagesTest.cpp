/*
 * Makes sure that the messages of the parameter code reach the operator in Ukrainian. One test
 * reads the sources, gathers the literals passed to Localize and Fail and looks each Russian one
 * up; the other provokes errors in a panel and compares the messages. Both keep a CProgramLanguage
 * alive throughout, since the same errors come out in Russian without it.
 */
#include "PanelFixture.h"

#include "support/language/ProgramLanguage.h"

#include "Common/localization/Localization.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {

/// The texts that the parameter units hand to the lookup, and where each is.
std::vector<std::pair<QString, QString>> LookedUpTexts(const QStringList& folders)
{
    // Takes a literal only directly after the bracket; a backslash pair is consumed whole, so an
    // escaped quote does not end the match.
    static const QRegularExpression call(R"re(\b(?:Localize|Fail)\(\s*u?"((?:[^"\\]|\\.)*)")re");
    std::vector<std::pair<QString, QString>> texts;
    for (const QString& folder : folders)
        for (QDirIterator files(SourcePath(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QString path = files.next();
            const QString source = QString::fromUtf8(ReadFileBytes(path));
            // The source holds escapes, but the lookup gets the finished string, so \n and \" are
            // turned back first. The path is cut to its part below the source root for the failure
            // message.
            for (const QRegularExpressionMatch& found : call.globalMatch(source))
                texts.emplace_back(found.captured(1).replace("\\n", "\n").replace("\\\"", "\""),
                                   path.mid(SourcePath({}).size()));
        }
    return texts;
}

bool HasCyrillic(const QString& text)
{
    // The block U+0400 to U+04FF holds Russian and Ukrainian letters alike; texts without any,
    // such as English ones, are skipped.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'\u0400' && c <= u'\u04FF'; });
}

/// Letters of Ukrainian that Russian does not have.
bool HasUkrainianLetters(const QString& text)
{
    static const QRegularExpression letters("[іІїЇєЄґҐ]");
    return text.contains(letters);
}

} // namespace

TEST(ParameterUnitsLanguage, EveryRussianTextOfTheParameterUnitsHasAUkrainianEntry)
{
    const CProgramLanguage language;
    // Ukrainian already, though without a letter that only Ukrainian has.
    const QStringList ukrainian{" квартал", "2 роки з", "3 роки з"};
    int checked = 0;
    for (const auto& [text, file] : LookedUpTexts({"src/params", "src/Frames/params"})) {
        if (!HasCyrillic(text) || HasUkrainianLetters(text) || ukrainian.contains(text))
            continue;
        ++checked;
        const QString entry = Localize(text);
        // Localize gives back its argument when there is no entry, so an equal text means a
        // missing one.
        EXPECT_NE(entry, text) << "no entry in data/Ukrainian.lng for \"" << text << "\" of " << file;
        EXPECT_FALSE(HasRussianLetters(entry)) << entry;
    }
    // Without this floor a moved folder would leave nothing to check and the test would pass.
    EXPECT_GE(checked, 25) << "the texts of the sources were not found";
}

using ParamPanelMessages = CPanelFixture;

TEST_F(ParamPanelMessages, ReachTheOperatorInUkrainian)
{
    const CProgramLanguage language;
    const std::pair<QString, QString> builds[] = {
        {":{a", "Не знайдено закривної дужки у визначенні параметра"},
        {"@f x", "Не знайдено тіла функції @f"},
        {"@f{x", "Не знайдено закривної дужки у визначенні функції @f"},
        {":a :{a t: i}", "Повторний опис параметра :{a t: i}"},
        {":{a t: i t: s}", "Модифікатор повторюється в описі параметра a"},
        {":{a t: i ini: [b]}", "Неправильно задано типове значення"},
    };
    for (const auto& [text, message] : builds)
        EXPECT_EQ(MessageRaisedBy([&] { Panel.RebuildAndInit(text); }), message) << text;

    // Evaluating needs a panel that was built, which the failing descriptions above do not
    // provide.
    Panel.RebuildAndInit(":{a} @f{var arg}");
    EXPECT_EQ(MessageRaisedBy([&] { Panel.Evaluate("missing()"); }), "Функцію missing не знайдено.");
    EXPECT_EQ(MessageRaisedBy([&] { Panel.Evaluate("b + 1"); }), "Параметр b не знайдено.");
    // The body of f declares arg, the name under which a function already receives its argument.
    EXPECT_EQ(MessageRaisedBy([&] { Panel.Evaluate("f()"); }), "Неправильне визначення змінної.");
    EXPECT_EQ(MessageRaisedBy([&] { Panel.RebuildAppend(":{a t: i}"); }),
              "Неможливо об'єднати параметри a: їхні описи різняться");
}
