/*
 * Checks how language texts are loaded and how they reach a running form, and that the built
 * language pack covers the program. Load hands a text straight to the manager: the part under "[]"
 * is the table that Localize searches, while other sections name a form class, a frame class or a
 * key given at registration. A window passed to LocalizeWindow stays registered, so each later
 * Load changes its texts until it is forgotten or destroyed. The fixture gives each test its own
 * manager and form; one ProgramLanguage test works on the shared manager and has to reset it at
 * the end.
 */
#include "Common/localization/Localization.h"
#include "Common/ApplicationVersion.h"
#include "Common/localization/BasicLocalizationManager.h"
#include "Common/localization/LocalizationManager.h"
#include "Common/text/Encodings.h"
#include "SampleForm.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/StringList.h"
#include "support/main/Testing.h"

#include <QDirIterator>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The form is declared after the manager and so destroyed before it: while registered widgets go
// away, the manager is still there.
class Localization : public testing::Test {
protected:
    void Load(const QString& text) { Manager.SetLocalizationFromString(UkrainianLcid, text); }

    TLocalizationManager Manager;
    TSampleForm Form;
};

} // namespace

TEST_F(Localization, TheStringTableHasEscapesCommentsAndStrayLines)
{
    // Entries split at the first "=", and a repeated key takes its last value, hence "second=2".
    // The octal escape \075 puts an equals sign into a key, giving "a=b". A remark is cut off but
    // the blank before it stays, and Localize returns only what precedes \0.
    Load("#422#Name\r\n[]\r\nplain=first\r\n\r\nafter blank=ok\n# remark\na\\075b=x\\ny # note\nhinted=caption\\0hint\n"
         "stray\n[TForm]\nhidden=no\n[]\nplain=second=2\nno sign at the end");
    // "hidden" stands in the section of a form and not in the table, so it comes back unchanged;
    // so does "Plain", as keys are case-sensitive.
    const std::pair<QString, QString> cases[] = {{"plain", "second=2"}, {"after blank", "ok"}, {"a=b", "x\ny "},
                                                 {"hinted", "caption"}, {"hidden", "hidden"},  {"Plain", "Plain"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Manager.Localize(text), expected);
    EXPECT_EQ(Manager.Localize("unknown", "default"), "default");
    const char16_t* unknown = u"unknown";
    // This compares addresses, not characters: for an unknown text the caller gets its own pointer
    // back.
    EXPECT_EQ(Manager.Localize_c_str(unknown), unknown);
    EXPECT_EQ(QString::fromUtf16(Manager.Localize_c_str(u"hinted")), "caption");

    // Under this shorter head the entry is not found and nothing is raised. The table of the
    // previous load is gone as well, or "second=2" would come back.
    Load("#422\n\n[]\nplain=unreachable\n");
    EXPECT_EQ(Manager.Localize("plain"), "plain");
    Manager.RaiseInternalErrors = true;
    // With the flag on, each of these raises: no content at all, a section head that is not
    // closed, and a last line without a sign. The first load of this test ended in such a line too
    // and was still usable.
    for (const char* text : {"", "[open\na=b", "[]\na=b\nno sign"})
        EXPECT_EQ(MessageRaisedBy([&] { Load(text); }), "Internal error: can't load language resource string") << text;
}

TEST_F(Localization, ALiveFormFollowsTheLanguage)
{
    // The action hangs below a plain object that plays the column, so the entry
    // Columns[1].Title.Caption must first index the list and then find the child named Title.
    auto* title = new QAction(Make<QObject>(Form.Grid, "Column"));
    title->setObjectName("Title");
    Form.Grid->Columns = {Form.Grid, title->parent()};
    Form.Combo->setCurrentIndex(1);
    Manager.LocalizeWindow(&Form);
    // This form is registered and destroyed within the same statement. The Load that follows must
    // not reach for it any more.
    Manager.LocalizeWindow(std::make_unique<TSampleForm>().get());

    // The section of the base form comes on top of the derived one: its Button.Caption replaces
    // the text, while the hint given after \0 stays. The section of QDialog is not used, or the
    // title would change. The name "button" shows that case does not matter for components.
    Load("[TSampleForm]\nCaption=Картка\nbutton=Похідна\\0Підказка\nCombo=1\\n2\\n3\\n4\nBack=Звороть\nEdit.Hint=Поле\n"
         "Grid.Items=один\\nдва\nGrid.Columns[1].Title.Caption=Сума\n"
         "[TSampleBaseForm]\nButton.Caption=Базова\n[QDialog]\nCaption=Ні\n");
    EXPECT_EQ(Form.windowTitle(), "Картка");
    EXPECT_EQ(Form.Button->text() + '|' + Form.Button->toolTip(), "Базова|Підказка");
    // Four lines are offered to a combo of three items: the count stays 3, and the selected index
    // 1 now shows "2".
    EXPECT_EQ(std::pair(Form.Combo->currentText(), Form.Combo->count()), std::pair(QString("2"), 3));
    EXPECT_EQ(Form.Pages->tabText(1), "Звороть");
    EXPECT_EQ(Form.Edit->toolTip(), "Поле");
    EXPECT_EQ(Form.Grid->Items, QStringList{"один"});
    EXPECT_EQ(title->text(), "Сума");

    Load("[TSampleForm]\nButton=Close\n");
    // An entry without \0 also removes the hint that the previous language had set.
    EXPECT_EQ(Form.Button->text() + '|' + Form.Button->toolTip(), "Close|");
    Manager.ForgetComponent(&Form);
    Load("[TSampleForm]\nButton=Forgotten\n");
    EXPECT_EQ(Form.Button->text(), "Close");
}

TEST_F(Localization, EntriesThatDoNotFitRaiseOnlyOnRequest)
{
    Manager.LocalizeWindow(&Form);
    const QString onForm = " on form TSampleForm";
    const std::pair<QString, QString> cases[] = {
        {"Nobody=x", "find component Nobody" + onForm},
        {"Grid=x", "find property  of component Grid" + onForm},
        {"Grid.Columns[5].Caption=x", "find property Columns[5].Caption of component Grid" + onForm},
        {"Button.Caption=x\\0hint", "find property Caption of component Button" + onForm},
        {"no sign", "get localization string from line 2"},
    };
    for (const auto& [line, message] : cases) {
        const auto load = [&, line = line] { Load("[TSampleForm]\n" + line); };
        // The same entry is loaded twice: with the flag off it has to be passed over in silence,
        // with it on the message must name the culprit.
        Manager.RaiseInternalErrors = false;
        EXPECT_NO_THROW(load());
        Manager.RaiseInternalErrors = true;
        EXPECT_EQ(MessageRaisedBy(load), "Internal error: can't " + message);
    }
}

TEST_F(Localization, HandlersRunByPriorityAndFramesAreOnTheirOwn)
{
    QStringList calls;
    // The answer true means that the handler has dealt with the entry, so the manager leaves the
    // text of Button alone.
    const auto handler = [&](const QString& key, const QString& value, const QString&) {
        calls << key + ':' + value;
        return key == "Button";
    };
    auto* frame = Make<TSampleFrame>(Form.Front, "Frame");
    Manager.LocalizeWindow(&Form, handler);
    // Registering again with the same handler and priority is allowed and adds nothing: the form
    // reports just one start and end below.
    Manager.LocalizeWindow(&Form, handler);
    Manager.LocalizeWindow(Form.Panel, LocalizeEventPriorityHigh, "Panel", handler);
    // Drops what the registrations themselves may have reported, so that the list holds this one
    // load only.
    calls.clear();
    Load("[TSampleForm]\nButton=handled\nEdit.Hint=from form\nFrameButton=from form\nFrame.Hint=on the form\n"
         "[Panel]\nEdit.Hint=from panel\n[TSampleFrame]\nFrameButton=from frame\n");
    // A call without a key marks the start and the end of a component's entries. The panel was
    // registered later but has high priority, so its section comes first.
    EXPECT_EQ(calls.join('|'), ":start|Edit.Hint:from panel|:end|:start|Button:handled|Edit.Hint:from form|"
                               "FrameButton:from form|Frame.Hint:on the form|:end");
    // A panel is no frame: the form's entries reach into it, and the form comes later.
    EXPECT_EQ(Form.Button->text() + Form.Edit->toolTip(), "from form");
    // A frame is named from the form, but what it holds is not, also while it has not localised itself.
    EXPECT_EQ(frame->toolTip() + '|' + frame->Button->text(), "on the form|");
    // A language is already loaded, so the frame gets the texts of its own section at once,
    // without another Load.
    Manager.LocalizeWindow(frame);
    EXPECT_EQ(frame->Button->text(), "from frame");

    const QString differs = "Internal error: add to localization list component with different ";
    // A component already listed cannot change its handler or its priority by a second
    // registration, and the unknown priority is refused outright. This test does not set
    // RaiseInternalErrors for these.
    EXPECT_EQ(MessageRaisedBy([&] { Manager.LocalizeWindow(&Form); }), differs + "LocalizeEvent");
    EXPECT_EQ(MessageRaisedBy([&] { Manager.LocalizeWindow(&Form, LocalizeEventPriorityLow, {}, handler); }),
              differs + "Priority");
    EXPECT_EQ(MessageRaisedBy([&] { Manager.LocalizeWindow(Form.Edit, LocalizeEventPriorityUnknown, {}, {}); }),
              "Internal error: can't create with unknown priority");
}

TEST_F(Localization, OwnedObjectsStopAtFrames)
{
    auto* frame = Make<TSampleFrame>(Form.Front, "Frame");
    Manager.LocalizeComponent(&Form, LocalizeEventPriorityNormal, {}, {}, true);
    // The path that goes through Frame reaches its button; the bare name FrameButton does not,
    // although the frame sits inside the form.
    Load("[TSampleForm]\nButton=owned\nFrame.FrameButton=through the frame\nFrameButton=from form\n");
    EXPECT_EQ(Form.Button->text(), "owned");
    EXPECT_EQ(frame->Button->text(), "through the frame");
}

TEST_F(Localization, LanguagesOfAFolderAreListedAndChosen)
{
    const QTemporaryDir folder;
    // The file starts with a UTF-8 byte order mark, which must not hide the head. The language
    // number is hexadecimal: 0x415 is 1045. The other two files, one with an unknown language and
    // one without a head, must not be listed.
    WriteFileBytes(folder.filePath("a.ini"), "\xEF\xBB\xBF#0x415#Polski\r\n[]\r\nYes=Tak\\n\r\n");
    WriteFileBytes(folder.filePath("b.ini"), "#FFFF#Unknown\n[]\n");
    WriteFileBytes(folder.filePath("c.ini"), "[]\n");
    Manager.ReadLocalizationFilesListFromPath(folder.path());
    TStringList names;
    Manager.FillLocalizationsList(names);
    EXPECT_EQ(names.Lines(), QStringList{"Polski"});

    EXPECT_EQ(MessageRaisedBy([&] { Manager.SetLocalizationFromFile(1058, false); }),
              "Internal error: can't find language resource file for lcid 1058");
    // With true, a missing language is no error and a listed one is taken instead, here 1045.
    Manager.SetLocalizationFromFile(1058, true);
    EXPECT_EQ(Manager.GetCurrentLcid(), 1045u);
    QMenu menu;
    unsigned chosen = 0;
    Manager.FillMenuItems(&menu, [&](unsigned lcid) { chosen = lcid; });
    ASSERT_TRUE(menu.actions().first()->isChecked());
    menu.actions().first()->trigger();
    EXPECT_EQ(chosen, 1045u);

    QString walked;
    Manager.ForAnyDo(1045, [&](const QString&, const QString& key, const QString& value) {
        return (walked = key + value).isEmpty();
    });
    // The walk hands out values as they stand in the file, with the escape still in two
    // characters, while Localize gives a real line break.
    EXPECT_EQ(walked, "YesTak\\n");
    EXPECT_EQ(Manager.Localize("Yes"), "Tak\n");
}

TEST(LanguageList, IsOrderedByAbbreviationThenName)
{
    // The abbreviation decides first and the name second. The language number plays no part: 1058
    // comes before 1 here.
    const CLocalizationFileInfo polish(1045, {}, "PL", "Polski"), first(1058, {}, "UK", "A"), second(1, {}, "UK", "B");
    EXPECT_TRUE(polish < first && first < second);
    // Sorting needs a strict order, in which no element is less than itself.
    EXPECT_FALSE(second < first || first < first || CLocalizationFileInfo(2, {}, "uk", "A") < first);

    const std::pair<QString, bool> properties[] = {{"Caption", true},  {"Name", true},  {"Hint", true},
                                                   {"caption", false}, {"Text", false}, {"", false}};
    for (const auto& [name, isText] : properties)
        EXPECT_EQ(IsFormStringPropName(name), isText) << name;
}

TEST(ProgramLanguage, LoadsFromTheBuiltPack)
{
    // This is the manager that the free Localize functions use, so what is loaded here is visible
    // to the whole process.
    TLocalizationManager& manager = *GetLocalizationManager();
    const QString pack = BuiltPath("Morvek.dtpz");
    EXPECT_EQ(MessageRaisedBy([&] { manager.ReadLocalizationFilesListFromPack("/none", 0); }),
              "Bad or missing language file /none");
    EXPECT_EQ(MessageRaisedBy([&] { manager.ReadLocalizationFilesListFromPack(pack, 5); }),
              "Language file " + pack + " has incompatible data version ");

    // The pack is accepted under the version number of the running program, after the number 5 was
    // refused above.
    manager.ReadLocalizationFilesListFromPack(pack, g_ApplicationVersion.GetVersionNumber());
    manager.SetLocalizationFromFile(UkrainianLcid, false);
    for (const char* text : {"DB_Morvek", "Close", "Cancel", "Error", "Message", "Stable"})
        EXPECT_NE(Localize(text), text);
    EXPECT_EQ(TranslateMessage("Bad date: "), "Неправильна дата: ");
    EXPECT_EQ(GetBasicLocalizationManager(), &manager);
    // The several ways to look up a text have to agree, and a given default must not push aside a
    // translation that exists.
    EXPECT_EQ(GetBasicLocalizationManager()->LocalizeBasic("Close"), Localize("Close"));
    EXPECT_EQ(QString::fromUtf16(Localize_c_str(u"Close")), Localize("Close"));
    EXPECT_EQ(Localize("Close", "default"), Localize("Close"));
    EXPECT_EQ(Localize("no such text", "default"), "default");
    // Takes the language away again, so that later tests do not meet Ukrainian texts.
    manager.SetLocalizationFromString(0, {});
}

TEST(ProgramLanguage, TranslatesEveryEnglishTextOfTheSource)
{
    TLocalizationManager manager;
    manager.ReadLocalizationFilesListFromPack(BuiltPath("Morvek.dtpz"), 0);
    manager.SetLocalizationFromFile(UkrainianLcid, false);

    // A literal handed to the lookup; the texts of the older shared units are Russian or Ukrainian and stay as they
    // are.
    const QRegularExpression lookup(R"re(\b(?:Localize|Localize_c_str|TranslateMessage)\(\s*u?"((?:[^"\\]|\\.)*)")re");
    const QRegularExpression cyrillic("[\u0400-\u04FF]");
    QStringList untranslated;
    for (QDirIterator files(SourcePath("src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        // The call to next() moves on to the file that fileName() names further down.
        const QString source = QString::fromUtf8(ReadFileBytes(files.next()));
        for (const QRegularExpressionMatch& match : lookup.globalMatch(source)) {
            // The source spells the text with C escapes, but the running program looks up the
            // finished characters, so they are resolved first.
            const QString text = str_FromCStyle(match.captured(1));
            // Localize gives an unknown text back unchanged, which is how a gap shows. A
            // translation equal to its English text would be listed too. Texts without Latin
            // letters, such as pure punctuation, need none.
            if (!text.contains(cyrillic) && text.contains(QRegularExpression("[A-Za-z]")) &&
                manager.Localize(text) == text)
                untranslated << files.fileName() + ": " + text;
        }
    }
    // Joined into one text, a failure shows every gap with its file at once.
    EXPECT_EQ(untranslated.join('\n'), "");
}
