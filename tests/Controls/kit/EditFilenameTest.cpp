/*
 * Checks a file name field and the routines that tidy typed names. The routines are called
 * directly, while the field is driven by keys, clicks and setters on a form that googletest builds
 * anew for each test, so no history carries over. A name enters the history when Enter or Tab ends
 * the typing; the history then fills the menu and decides whether its button is enabled.
 */
#include "Controls/files/EditFilename.h"
#include "Controls/files/FileNameRoutines.h"
#include "support/input/TestForm.h"

#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class EditFilename : public testing::Test {
protected:
    CTestForm Form;
    TEditFilename* Edit = Form.Add<TEditFilename>();
};

} // namespace

TEST(FileNameRoutines, TidyATypedName)
{
    // With the flag set, a final slash, a drive colon or a name of dots alone gets the mask, but
    // "a/b.." and empty text do not. Quoted text ends at its closing quote, so the c after "a b"
    // is dropped, and a run of stars shrinks to one.
    const std::pair<QString, QString> cases[] = {
        {R"(/a\\b//c\)", "/a/b/c/*"}, {"c:", "c:*"},  {R"(\\host\share)", "//host/share"},
        {R"(  "a b" c)", "a b"},      {"..", "../*"}, {"a/b..", "a/b.."},
        {"a***\"b**", "a*b*"},        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FileNameValidate(name, true), expected) << name;
    EXPECT_EQ(FileNameValidate("a/.", true, "*.txt"), "a/./*.txt");
    // Without the flag no mask is added and the two stars stay, though the doubled slash still
    // merges.
    EXPECT_EQ(FileNameValidate("a//**/", false), "a/**/");
    EXPECT_EQ(FileNameAssemble("a/", "b"), "a/b");
}

TEST_F(EditFilename, TheHistoryOffersEarlierNamesButNotTheCurrentOne)
{
    Edit->SetOptions({efoShowHistory});
    Edit->SetMaxHistoryLines(2);
    Retype(Edit, "a\n");
    EXPECT_FALSE(Find(Edit, "HistoryButton")->isEnabled());
    for (const QString name : {"b&b\n", "c\n", "C\n", "d\t"})
        Retype(Edit, name);
    // The limit of 2 counts earlier names, so the current one makes three. "C" has replaced "c",
    // which differs in case alone, and "a" fell off the end when "d" came in.
    EXPECT_EQ(Edit->GetHistory(), QStringList({"d", "C", "b&b"}));

    Press(Edit, Qt::Key_F4);
    auto* menu = Find<QMenu>(Edit, "HistoryMenu");
    ASSERT_EQ(menu->actions().size(), 2);
    Click(menu, menu->actionGeometry(menu->actions().last()).center());
    EXPECT_EQ(Edit->GetText(), "b&b");
    // A lower limit cuts the list at once to 1 + 1 names. Choosing "b&b" from the menu did not
    // move it to the front, so it is the one cut.
    Edit->SetMaxHistoryLines(1);
    EXPECT_EQ(std::pair(Edit->GetMaxHistoryLines(), Edit->GetHistory()), std::pair(1, QStringList({"d", "C"})));
    Edit->ClearHistory();
    EXPECT_TRUE(Edit->GetHistory().isEmpty());
    EXPECT_FALSE(Find(Edit, "HistoryButton")->isEnabled());

    Edit->SetReadOnly(true);
    EXPECT_FALSE(Find(Edit, "HistoryButton")->isVisible() || Find(Edit, "DialogButton")->isVisible());
}

TEST_F(EditFilename, TheHistoryTellsNamesApartWhateverTheirLetterCase)
{
    Edit->SetOptions({efoShowHistory});
    const QWidget* button = Find(Edit, "HistoryButton");
    Edit->SetText("c:/data");
    // A single entry enables the button if it differs from the text by more than case; two entries
    // enable it even when both match the text.
    const std::pair<QStringList, bool> histories[] = {
        {{"C:/DATA"}, false}, {{"C:/DATA", "c:/Data"}, true}, {{"c:/other"}, true}, {{}, false}};
    for (const auto& [history, enabled] : histories) {
        Edit->SetHistory(history);
        EXPECT_EQ(button->isEnabled(), enabled) << history.join('|').toStdString();
    }

    Edit->SetHistory({"c:/other", "C:/Data", "c:/DATA"});
    Edit->AddToHistory("C:/data");
    EXPECT_EQ(Edit->GetHistory(), QStringList({"C:/data", "c:/other", "c:/DATA"})) << "only the first is replaced";
    Press(Edit, Qt::Key_F4);
    auto* menu = Find<QMenu>(Edit, "HistoryMenu");
    ASSERT_EQ(menu->actions().size(), 1);
    Click(menu, menu->actionGeometry(menu->actions().first()).center());
    EXPECT_EQ(Edit->GetText(), "c:/other");
    // Choosing from the menu first records the text that was in the field: "c:/data" replaces
    // "C:/data" at the front, and the chosen name keeps its place.
    EXPECT_EQ(Edit->GetHistory(), QStringList({"c:/data", "c:/other", "c:/DATA"}));
}

TEST_F(EditFilename, TheDialogStartsFromTheTextAndWorksWhileTypingIsBlocked)
{
    const QTemporaryDir folder;
    QString typed = "новий";
    QTimer answer;
    // The dialog blocks the test in its own event loop, so a timer has to answer it. Ticks that
    // find no file dialog do nothing.
    answer.callOnTimeout([&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            Find<QLineEdit>(dialog, "fileNameEdit")->setText(typed);
            // QFileDialog::accept is protected; the call through QDialog is allowed and still
            // reaches the override.
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    answer.start(10);
    Edit->DialogType = fdtSave;
    // The old name matches *.old in spite of its capitals, which selects the second filter. The
    // typed name has no extension and takes that filter's first one, .log.
    Edit->DialogFilter = "Тексти|*.txt|Журнали|*.log;*.old";
    Edit->SetText(folder.filePath("старий.OLD"));
    Edit->SetTextReadOnly(true);
    Type(Edit, "x");
    Press(Edit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Edit->GetText(), folder.filePath("новий.log"));

    typed = folder.path();
    Edit->DialogType = fdtFolder;
    Click(Find(Edit, "DialogButton"));
    EXPECT_EQ(Edit->GetText(), folder.path());
    EXPECT_EQ(Edit->GetHistory().size(), 3);
    // Leaves the working directory outside the folder that QTemporaryDir removes at the end of
    // this test, so that later tests do not start in a deleted one.
    QDir::setCurrent(QDir::tempPath());
}
