/*
 * Runs modal dialogs without an operator: a CDialogs object is told first what is to happen to the
 * next dialog, and the call that opens the dialog follows. That order is needed because the call
 * blocks until the dialog closes. The queued lambda presses keys and checks the form while it is
 * open; the lines after the call check the result, the changed variables and the remembered state.
 * The file dialogs also depend on a global options store, which their test creates and frees
 * itself.
 */
#include "support/forms/Dialogs.h"
#include "Common/options/OptionsStores.h"
#include "CommonForms/FileDialogFactory.h"
#include "CommonForms/InputBoxFrm.h"
#include "CommonForms/QuestionFrm.h"
#include "CommonForms/StringsChooseFrm.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace {

// The tests rely on these positions: entries 0 and 2 share the word «нагляд», «Авторський нагляд»
// is 2 and «Експертиза» is 3.
const QStringList Works{"Технічний нагляд", "Проектні роботи", "Авторський нагляд", "Експертиза"};

TEST(Question, GivesTheChosenIndexInEitherStyle)
{
    CDialogs dialogs;
    for (const TQuestionStyle style : {qsList, qsButtons}) {
        // The beginning of the text is enough to name the choice; it leads to entry 2. Cancelling
        // gives -1, and Enter alone takes the preselected entry, which is 3 in the last call.
        dialogs.ExpectChoice("Авторський");
        EXPECT_EQ(TQuestionForm::ShowQuestion("?", "", Works, 0, style), 2);
        dialogs.ExpectAndClick("QuestionForm", "BtnCancel");
        EXPECT_EQ(TQuestionForm::ShowQuestion("?", "", Works, 0, style), -1);
        dialogs.Expect("QuestionForm", [](QDialog& form) { Press(&form, Qt::Key_Return); });
        EXPECT_EQ(TQuestionForm::ShowQuestion("?", "", Works, 3, style), 3);
    }
}

TEST(Question, WithoutAPreselectionEnterChoosesNothing)
{
    CDialogs dialogs;
    dialogs.Expect("QuestionForm", [](QDialog& form) {
        // Enter must leave the form open here. The result cannot show this, since it is -1 after
        // Escape in either case, so visibility is checked between the two keys.
        Press(&form, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        Press(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(TQuestionForm::ShowQuestion("?", "", Works), -1);
}

TEST(Question, WithoutAPreselectionTheFirstDownMarksTheFirstChoice)
{
    CDialogs dialogs;
    dialogs.Expect("QuestionForm", [](QDialog& form) {
        auto* list = Find<QListWidget>(&form, "ChoiceList");
        EXPECT_TRUE(HasFocus(list));
        EXPECT_EQ(list->currentRow(), -1) << "no row looks chosen";
        // With the current row at -1, the first Down goes to row 0. If row 0 were already current,
        // the same key would give 1.
        Press(list, Qt::Key_Down);
        Press(list, Qt::Key_Return);
    });
    EXPECT_EQ(TQuestionForm::ShowQuestion("?", "", Works), 0);
}

TEST(Question, ShowsALongChoiceOnOneLine)
{
    const QString account = "Рахунок: UA273901010000026001000041313 в АТ «Дніпровий банк», МФО: 390101";
    CDialogs dialogs;
    dialogs.Expect("QuestionForm", [](QDialog& form) {
        auto* list = Find<QListWidget>(&form, "ChoiceList");
        // A row lower than two font lines proves that the long text was not wrapped.
        EXPECT_LT(list->visualItemRect(list->item(0)).height(), 2 * list->fontMetrics().height());
        Press(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(TQuestionForm::ShowQuestion("?", "", {account, "<<Інший рахунок>>"}), -1);
}

TEST(Question, OffersAnyNumberOfAnswers)
{
    CDialogs dialogs;
    dialogs.ExpectChoice("last");
    // Thirty equal answers take positions 0 to 29, so "last" is 30; the -1 before the style means
    // no preselection.
    EXPECT_EQ(TQuestionForm::ShowQuestion("?", "", QStringList(30, "one") << "last", -1, qsButtons), 30);
}

TEST(InputBox, ChangesTheValueOnlyWhenConfirmed)
{
    CDialogs dialogs;
    QString value = "старе";
    dialogs.Expect("InputBoxForm", [](QDialog& form) {
        // The text is typed before Escape so that there is an edit to throw away; the caller's
        // variable must keep its old value.
        Type(&form, "інше");
        Press(&form, Qt::Key_Escape);
    });
    EXPECT_FALSE(InputBoxEx("", "", value));
    EXPECT_EQ(value, "старе");

    int index = -1;
    // The line break at the end confirms the form. The variable starts with a text that is not in
    // the list and the index with -1, so both results must come from the typing.
    dialogs.Expect("InputBoxForm", [](QDialog& form) { Type(&form, "Експертиза\n"); });
    EXPECT_TRUE(InputBoxEx("", "", Works, value, index));
    EXPECT_EQ(value, "Експертиза");
    EXPECT_EQ(index, 3);
}

TEST(StringsChooser, AFilteredChoiceIsAPositionInTheWholeList)
{
    CDialogs dialogs;
    TStringsChooseForm chooser;
    dialogs.Expect<TStringsChooseForm>([](TStringsChooseForm& form) {
        // The filter ignores case and leaves entries 0 and 2, hiding the initial entry 1. Down and
        // Enter take the second row left, and the result is 2, its position in Works, rather than
        // 1, its position in the filtered list.
        Type(&form, "НАГЛЯД");
        EXPECT_EQ(Find<QListWidget>(&form, "StringsList")->count(), 2);
        Press(&form, Qt::Key_Down);
        Press(&form, Qt::Key_Return);
    });
    EXPECT_EQ(chooser.Choose(Works, "", 1), 2);
    EXPECT_EQ(chooser.GetModalResult(), mrOk);

    dialogs.Expect<TStringsChooseForm>([](TStringsChooseForm& form) {
        // When nothing matches, Enter does not close the form. Escape then gives back the initial
        // index 1, so only GetModalResult tells a cancelled choice from a confirmed one.
        Type(&form, "нічого такого\n");
        EXPECT_TRUE(form.isVisible());
        Press(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(chooser.Choose(Works, "", 1), 1);
    EXPECT_EQ(chooser.GetModalResult(), mrCancel);
}

TEST(StringsChooser, TheOptionSwitchesLists)
{
    TStringList all;
    TStringList stable;
    // The number added with a text is what the choice returns. In the stable list "1.9" stands at
    // position 0 but carries 1, so the expected 1 is not a position there.
    all.Add("2.0 beta", 0);
    all.Add("1.9", 1);
    stable.Add("1.9", 1);
    CDialogs dialogs;
    dialogs.Expect<TStringsChooseForm>([](TStringsChooseForm& form) {
        ClickButton(form, "OptionChk");
        ClickButton(form, "BtnOk");
    });
    bool onlyStable = false;
    EXPECT_EQ(TStringsChooseForm().ChooseWithOption(all, "stable", stable, onlyStable), 1);
    EXPECT_TRUE(onlyStable);
}

TEST(FileDialogs, AddTheChosenFiltersExtensionAndRememberThePathOfEachKind)
{
    const QTemporaryDir folder;
    const QString filter = "Excel (*.xls)|*.xls|DOS (*.txt)|*.txt|Windows (*.txt)|*.txt";
    // The paths are remembered in the global options, so a store in memory is put there before the
    // first dialog.
    g_IniOptions = new TOptionsMemory;
    CDialogs dialogs;

    // Filter entries count from 1: the third is the Windows one, and its .txt is added to the bare
    // name.
    dialogs.ExpectFile(folder.filePath("звіт"), 3);
    ASSERT_TRUE(CFileDialogFactory::ExecuteSaveWithDefinition("SavedGrid", {}, filter));
    EXPECT_EQ(CFileDialogFactory::GetFileName(), folder.filePath("звіт.txt"));
    EXPECT_EQ(CFileDialogFactory::GetFilterIndex(), 3);
    // A typed extension of another entry wins over the chosen entry; one that the chosen entry has keeps it.
    const std::tuple<QString, int, int> typed[] = {{"звіт.xls", 3, 1}, {"звіт.txt", 1, 2}, {"звіт.txt", 3, 3}};
    // Entries 2 and 3 both have .txt. With entry 1 chosen, a typed .txt takes the first of them,
    // 2; with entry 3 chosen, it stays 3.
    for (const auto& [name, chosen, taken] : typed) {
        dialogs.ExpectFile(folder.filePath(name), chosen);
        ASSERT_TRUE(CFileDialogFactory::ExecuteSaveWithDefinition("SavedGrid", {}, filter));
        EXPECT_EQ(CFileDialogFactory::GetFilterIndex(), taken) << name << ' ' << chosen;
    }

    // An empty initial name brings back the last saved one. A name without an extension gets the
    // one of the last filter, and the ".3_25" of "12.3_25" does not count as an extension.
    const std::pair<QString, QString> proposals[] = {
        {"", "звіт.txt"}, {"інший", "інший.txt"}, {"інший.xls", "інший.xls"}, {"12.3_25", "12.3_25.txt"}};
    for (const auto& [initial, proposed] : proposals) {
        // An empty file name gives the dialog up, yet the proposal made before that can still be
        // read.
        dialogs.ExpectFile({});
        EXPECT_FALSE(CFileDialogFactory::ExecuteSaveWithDefinition("SavedGrid", initial, filter));
        EXPECT_EQ(dialogs.ProposedFile, folder.filePath(proposed));
    }

    CFileDialogFactory::RegisterStandardKinds();
    // The file is written first so that there is something to open; its upper-case extension must
    // suit the PDF kind as well. The name saved under the other kind must not be proposed here.
    WriteFileBytes(folder.filePath("скан.PDF"), "%PDF");
    dialogs.ExpectFile(folder.filePath("скан.PDF"));
    EXPECT_TRUE(CFileDialogFactory::ExecuteOpen("ReadDocPDF"));
    EXPECT_FALSE(dialogs.ProposedFile.contains("звіт"));
    EXPECT_EQ(MessageRaisedBy([] { CFileDialogFactory::ExecuteSave("Other"); }),
              "Not found FileDialog kind definition Other");
    FreeGlobalOptions();
}

} // namespace
