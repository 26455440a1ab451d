/*
 * Checks the main window around the documents: its tabs, commands, menus, help, tool bar and
 * options dialog, and when it is built relative to the login dialog. Except for the tab test, each
 * test runs a CRunningProgram; those that fill the paths file do so before calling Start, which
 * the help menu depends on. Logging in and out within one program shows how rights change the same
 * menu or tool bar. Outline and ItemsWithoutAKeyOfTheirOwn walk menus recursively and turn them
 * into text to compare.
 */
#include "Common/localization/LocalizationManager.h"
#include "Common/options/Options.h"
#include "Controls/color/ColorPicker.h"
#include "app/data/Constants.h"
#include "app/documents/DocListColors.h"
#include "app/reference/operators/MorvekSelectUserFrm.h"
#include "app/shell/session/MainSession.h"
#include "app/shell/window/MainTabs.h"
#include "export/GridRtfSettings.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/Action.h"
#include "support/shell/RunningProgram.h"
#include "support/shell/StandInOpener.h"

#include <QAbstractItemView>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <set>

namespace {

/// "a,-,b(c,d)" for items, lines and sub-menus.
QString Outline(const QMenu* menu)
{
    QStringList items;
    for (const QAction* item : menu->actions()) {
        // Hidden items are left out, so the text is what the operator would see. An item "Old"
        // with a sub-menu that holds "2001" becomes "Old(2001)".
        if (item->isVisible())
            items << (item->isSeparator() ? "-"
                                          : item->text() + (item->menu() ? '(' + Outline(item->menu()) + ')' : ""));
    }
    return items.join(',');
}

TEST(MainWindow, TabsKeepTheirOrderAndFollowTheRights)
{
    TMainTabs tabs(nullptr, {});
    // Added in another order than the one expected: News comes first here and last among the
    // captions.
    for (const MainTab tab :
         {MainTab::News, MainTab::Operators, MainTab::Documents, MainTab::ActionLog, MainTab::Statistics})
        tabs.AddTab(tab, [] { return new QWidget; }, {});
    const auto* pages = Find<QTabWidget>(&tabs, "MainPages");
    // Documents and News show in each case. The other tabs depend on the rights: 0xFF brings all
    // three of them, 0xFC none.
    const std::pair<int, QString> cases[] = {{0xFF, "Договори Статистика Журнал Оператори Новини "},
                                             {DB_U_RIGHT_STATISTICS, "Договори Статистика Новини "},
                                             {DB_U_RIGHT_ADMIN, "Договори Журнал Оператори Новини "},
                                             {0xFC, "Договори Новини "}};
    for (const auto& [rights, expected] : cases) {
        // The same tabs serve all the cases, so each one must also undo the former: the log shown
        // for 0xFF has to vanish for the statistics right alone.
        tabs.ApplyRights(rights);
        tabs.ShowTabs();
        QString captions;
        // A tab without the rights for it may stay in the widget as a hidden one, so visibility is
        // asked for each index.
        for (int index = 0; index < pages->count(); ++index)
            captions += pages->isTabVisible(index) ? pages->tabText(index) + ' ' : "";
        EXPECT_EQ(captions, expected);
        EXPECT_EQ(tabs.GetCurrentTab(), MainTab::Documents);
        tabs.Activate(MainTab::ActionLog);
        // Activating a tab that the rights hide must not open it. Whether it may open is taken
        // from the expected captions.
        EXPECT_EQ(tabs.GetCurrentTab() == MainTab::ActionLog, expected.contains("Журнал"));
        // Leaves no tab current, so in the next pass ShowTabs has to bring Documents back.
        tabs.ShowInvitation({});
        EXPECT_EQ(tabs.GetCurrentTab(), std::nullopt);
    }
}

TEST(MainWindow, CommandsKeepTheirOrderAndFollowRightsAndLogin)
{
    CRunningProgram program;
    int runs = 0;
    // Added before the command with Order 1, so the menu shows "first,second" only if it sorts by
    // Order and not by the time of adding.
    program.MainForm().AddCommand({.Name = "ActSecond",
                                   .Caption = "second",
                                   .ShortCut = "Ctrl+F12",
                                   .Group = MenuGroup::FileExit,
                                   .Order = 2,
                                   .Rights = DB_U_RIGHT_EDIT | DB_U_RIGHT_DELETE,
                                   .Execute = [&] { ++runs; }});
    program.MainForm().AddCommand({.Caption = "first", .Group = MenuGroup::FileExit, .Order = 1});
    // Presses the key once and resets the counter, so that each call judges its own press: 1 is a
    // run, while 0 (refused) and 2 (run twice) both give false.
    const auto runsByKey = [&] {
        Press(&program.MainForm(), Qt::Key_F12, Qt::ControlModifier);
        return std::exchange(runs, 0) == 1;
    };
    const auto* menu = Find<QMenu>(&program.MainForm(), "FileMenu");
    EXPECT_TRUE(Outline(menu).contains("first,second"));
    EXPECT_TRUE(runsByKey());

    program.LogIn("operator");
    // Leaving the menu is not enough; the key must be dead too, both without the rights and after
    // logging out.
    EXPECT_FALSE(Outline(menu).contains("second"));
    EXPECT_FALSE(runsByKey());
    program.LogOut();
    EXPECT_FALSE(runsByKey());
    program.LogIn("admin");
    EXPECT_TRUE(runsByKey());
}

// The window's own entries must not reach into the lists, the parameter panels and the search choosers.
TEST(MainWindow, ItsFramesAreLocalizedOnTheirOwn)
{
    CRunningProgram program(TTestData::Base, "admin");
    // Called before the widgets are listed, as only those that exist by then are checked.
    TSelectUserForm::KeptBy(&program.MainForm());
    std::set<QString> frames;
    for (const QWidget* widget : program.MainForm().findChildren<QWidget*>()) {
        const QString type = widget->metaObject()->className();
        if (type.startsWith("TFrame") || type.startsWith("TAWFrame")) {
            // The class name tells a frame here, and IsFrameClass has to agree, so a frame that it
            // does not recognise fails with its name.
            EXPECT_TRUE(IsFrameClass(widget->metaObject())) << type;
            frames.insert(type);
        }
    }
    // The loop above would also pass if it met no frame at all; these names show that it met the
    // real ones.
    for (const char* type : {"TFrameDocuments", "TFrameCustomQueries", "TFrameDataSetParams", "TFrameUsers",
                             "TFrameChooseSearchString", "TFrameNews", "TFrameOwnedFirms"})
        EXPECT_TRUE(frames.contains(type)) << type;
}

TEST(MainWindow, TheHelpMenuComesFromPathsIni)
{
    // Not started yet: the menu is made from the paths file, which has to be filled first.
    CRunningProgram program(TTestData::Base, {});
    // A title of "/" and a name opens a sub-menu, and "/" alone closes the innermost one. So
    // "/Forms" takes "Act" and "/Old", "Old" takes "2001", Title7 and Title8 close the two, and
    // "Site" is back on the top level. Title0 finds nothing open and leaves no trace.
    const std::pair<const char*, const char*> keys[] = {
        {"Title0", "/"},    {"Title1", "Guide"},  {"Path1", "guide.pdf"}, {"ShortCut1", "F1"},
        {"Title2", "-"},    {"Title3", "/Forms"}, {"Title4", "Act"},      {"Title5", "/Old"},
        {"Title6", "2001"}, {"Title7", "/"},      {"Title8", "/"},        {"Title9", "Site"}};
    for (const auto& [key, value] : keys)
        program.Data.SetPathsIniValue("Help", key, value);
    program.Start("admin");
    const QString outline = Outline(Find<QMenu>(&program.MainForm(), "HelpMenu"));
    // Only the start is compared, as the program's own items follow the last line.
    EXPECT_TRUE(outline.startsWith("Guide,-,Forms(Act,Old(2001)),Site,-")) << outline;

    // Path1 was given without a folder; the message shows that it is taken from the program's
    // folder.
    program.Dialogs.ExpectMessage(program.Data.GetProgramFolder() + "guide.pdf");
    Press(&program.MainForm(), Qt::Key_F1);
    program.Dialogs.ExpectAndClick("AboutForm", "BtnClose");
    program.Run("ActAbout");
}

/// The items of the menu and of the menus below it whose access keys are missing or taken twice within their menu.
QStringList ItemsWithoutAKeyOfTheirOwn(const QMenu* menu)
{
    QStringList faulty;
    // All items are counted before any is judged, so two items with the same key are both listed,
    // not only the second. Hidden items count too: a visible item that shares its key with a
    // hidden one is listed as well.
    std::map<QChar, int> uses;
    for (const QAction* item : menu->actions())
        ++uses[AccessKeyOf(item->text())];
    for (const QAction* item : menu->actions()) {
        // A sub-menu gets a count of its own, as keys need to differ only within one menu.
        if (item->menu())
            faulty += ItemsWithoutAKeyOfTheirOwn(item->menu());
        const QChar key = AccessKeyOf(item->text());
        // Items without a key share the null character in the count, so a missing key is tested
        // separately: a single such item would have a count of only 1.
        if (item->isVisible() && !item->isSeparator() && (key.isNull() || uses[key] > 1))
            faulty += item->text();
    }
    return faulty;
}

TEST(MainWindow, EveryMenuItemHasAnAccessKeyOfItsOwn)
{
    CRunningProgram program(TTestData::Firm, {});
    // A document from the paths file whose first letters the program's own items have taken.
    program.Data.SetPathsIniValue("Help", "Title1", "Про оновлення");
    program.Data.SetPathsIniValue("Help", "Path1", "guide.pdf");
    program.Start("admin");
    const auto* bar = Find<QMenuBar>(&program.MainForm(), "MainMenu");
    QStringList titles;
    for (QAction* title : bar->actions()) {
        titles += title->text();
        // As opening the menu would.
        emit title->menu()->aboutToShow();
        EXPECT_EQ(ItemsWithoutAKeyOfTheirOwn(title->menu()).join(','), "") << title->text().toStdString();
    }
    // "&Договір" has taken the letter Д, so "Д&овідка" uses its second one.
    EXPECT_EQ(titles.join(','), "&Файл,&Договір,&Запит,&Сервіс,Д&овідка");
    const QString documents = Outline(Find<QMenu>(&program.MainForm(), "DocumentMenu"));
    // Finds a sub-menu whose first item begins with its access key, which shows that the names
    // from the database are given keys too.
    EXPECT_TRUE(documents.contains("документ(&"))
        << "the e-document kinds from the database: " << documents.toStdString();
}

TEST(MainWindow, TheContractListsContextMenuHasAnAccessKeyForEachItem)
{
    CRunningProgram program;
    const auto* page = Find<QTabWidget>(&program.MainForm(), "MainPages")->currentWidget();
    auto* grid = page->findChild<QAbstractItemView*>("DBGrid");
    ASSERT_TRUE(grid);
    // Stands for a right click on the list. The menu need not be open when the signal returns,
    // hence the wait below.
    emit grid->customContextMenuRequested({10, 10});
    auto* popup = Find<QMenu>(&program.MainForm(), "GridPopupMenu");
    ASSERT_TRUE(WaitUntil([&] { return popup->isVisible(); }));
    const QString outline = Outline(popup);
    popup->close();
    EXPECT_TRUE(outline.contains("&Виправити") && outline.contains("Створити &проект")) << outline.toStdString();
    EXPECT_EQ(ItemsWithoutAKeyOfTheirOwn(popup).join(','), "") << outline.toStdString();
    // Giving the context menu its keys must leave the command's own caption as it was.
    EXPECT_EQ(program.Action("ActDocEdit")->text(), "&Виправити");
}

TEST(MainWindow, SaysWhereTheHelpIsWhenNoProgramOpensIt)
{
    const QTemporaryDir folder;
    // The spaces and apostrophes in the name have to reach the opening program unchanged; the
    // comparison at the end checks this.
    const QString help = folder.filePath("опис з 'лапками'.md");
    // The file exists, so the message below is about the missing program and not about a missing
    // document.
    WriteFileBytes(help, "# Морвек\n");
    CRunningProgram program(TTestData::Base, {});
    for (const auto& [key, value] :
         {std::pair{"Title1", QString("Опис програми")}, {"Path1", help}, {"ShortCut1", "F1"}})
        program.Data.SetPathsIniValue("Help", key, value);
    program.Start("admin");
    CStandInOpener desktop;

    const QString noProgram =
        "Не знайшлося програми, яка відкрила б документ «Опис програми».\nВідкрийте його самостійно:\n" + help;
    program.Dialogs.ExpectMessage(noProgram);
    Press(&program.MainForm(), Qt::Key_F1);
    // With the answer 3 the opener fails, which must lead to the same message as having none; with
    // 0 it succeeds and no message is expected.
    desktop.Answer(3);
    program.Dialogs.ExpectMessage(noProgram);
    Press(&program.MainForm(), Qt::Key_F1);
    // Both messages must have come before the answer changes to 0.
    program.Dialogs.WaitForAll();

    desktop.Answer(0);
    Press(&program.MainForm(), Qt::Key_F1);
    // F1 is pressed three times, but two openings are expected: those after Answer(3) and
    // Answer(0). The first press, before any answer was set, counts for none.
    ASSERT_TRUE(desktop.WaitForOpened(2));
    EXPECT_EQ(desktop.Opened(), QStringList(2, help));
}

TEST(MainWindow, TheOperatorsGuideNamesTheKeysThatTheCommandsHave)
{
    CRunningProgram program;
    program.MainForm().UpdateCommands();
    QHash<QString, QString> keys;
    // Captions are stored without the access key mark and the dots, as the guide writes them. A
    // command without a shortcut is kept with an empty text, so that the guide must not give it a
    // key either.
    for (const QAction* action : program.MainForm().findChildren<QAction*>()) {
        if (!action->text().isEmpty())
            keys.insert(QString(action->text()).remove('&').remove("..."), action->shortcut().toString());
    }
    // A row of the guide's tables: the command's caption, then its keys.
    const QRegularExpression row("<tr><td>([^<]+)</td><td>((?:<kbd>[^<]+</kbd>\\+?)*)");
    const QString guide = QString::fromUtf8(ReadFileBytes(SourcePath("docs/uk/guide.html")));
    int compared = 0;
    for (const QRegularExpressionMatch& match : row.globalMatch(guide)) {
        const QString caption = match.captured(1);
        // Rows that name no command are passed over. A change in the guide's markup could thus
        // skip them all, which the count at the end would show.
        if (!keys.contains(caption))
            continue;
        ++compared;
        // The plus signs stand outside the tags, so "<kbd>Ctrl</kbd>+<kbd>F12</kbd>" becomes
        // "Ctrl+F12", the form in which the shortcut is written.
        EXPECT_EQ(QString(match.captured(2)).remove("<kbd>").remove("</kbd>"), keys[caption]) << caption;
    }
    EXPECT_GE(compared, 10) << "the commands' rows were not found";
}

/// Notes, at the login dialog's first paint, whether the main window had its tool bar yet.
class CFirstLoginPaint : public QObject {
public:
    // Keeps a reference to the caller's pointer, not its value: the pointer is still null here and
    // is set once the program has started. Installed on the application, the filter sees the
    // events of every widget.
    explicit CFirstLoginPaint(const QWidget*& mainForm) : FMainForm(mainForm) { qApp->installEventFilter(this); }

    // Empty until the login dialog is first painted, which tells "not painted yet" from "painted
    // before the window was built".
    std::optional<bool> WindowWasBuilt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // The test is whether the optional is empty, not whether it holds false, so later paints
        // do not overwrite the first finding. The painted widget may be any child of the dialog,
        // hence the look at its window.
        if (event->type() == QEvent::Paint && !WindowWasBuilt && widget &&
            widget->window()->objectName() == "LoginForm")
            WindowWasBuilt = FMainForm->findChild<QToolBar*>("MainToolBar") != nullptr;
        // The event is only watched and goes on to its widget.
        return false;
    }

private:
    const QWidget*& FMainForm;
};

TEST(MainWindow, IsBuiltBehindTheFirstLoginDialogOnceThatIsPainted)
{
    CRunningProgram program(TTestData::Firm, {});
    const QWidget* mainForm = nullptr;
    CFirstLoginPaint paint(mainForm);
    program.Dialogs.Expect("LoginForm", [&](QDialog& form) {
        ASSERT_TRUE(WaitUntil([&] { return paint.WindowWasBuilt.has_value(); }));
        // At the first paint the tool bar must still be missing; the wait below then sees it
        // appear while the dialog is open.
        EXPECT_FALSE(*paint.WindowWasBuilt);
        ASSERT_TRUE(WaitUntil([&] { return mainForm->findChild<QToolBar*>("MainToolBar"); }));
        // Built beneath the dialog, which stays in front and waits for the operator.
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
        EXPECT_EQ(form.parentWidget(), mainForm);
        EXPECT_EQ(program.StatusText(spSession), "Не підключено");
        EXPECT_EQ(Outline(Find<QMenu>(mainForm, "FileMenu")), "&Підключитися...,&Відключитися,-,Ви&хід,-");
        SubmitLogin(form, "admin", DemoPassword("admin"));
    });
    program.Start({});
    // Set before events are delivered: the dialog is painted only during the wait below, and both
    // the filter and the lambda use the pointer then.
    mainForm = &program.MainForm();
    program.Dialogs.WaitForAll();
    EXPECT_TRUE(program.MainForm().GetSession().IsActive());
    EXPECT_TRUE(program.Action("ActDisconnect")->isEnabled());
}

TEST(MainWindow, WhatIsAskedOfItBeforeTheLoginDialogIsPaintedIsThere)
{
    CRunningProgram program(TTestData::Firm, {});
    program.Start({});
    // Nothing has been delivered yet: the login dialog is still to come.
    TAction* connect = program.Action("ActConnect");
    EXPECT_TRUE(connect->isVisible() && connect->isEnabled());
    EXPECT_FALSE(program.Action("ActDisconnect")->isEnabled());
    EXPECT_EQ(program.StatusText(spSession), "Не підключено");
    int runs = 0;
    program.MainForm().AddCommand(
        {.Name = "ActEarly", .Caption = "early", .Group = MenuGroup::FileExit, .Execute = [&] { ++runs; }});
    // A command without an Order comes after the window's own entries.
    EXPECT_TRUE(Outline(Find<QMenu>(&program.MainForm(), "FileMenu")).contains("Ви&хід,early"));

    program.Dialogs.ExpectFirst("LoginForm", [&](QDialog& form) { SubmitLogin(form, "admin", DemoPassword("admin")); });
    program.Dialogs.WaitForAll();
    ASSERT_TRUE(program.MainForm().GetSession().IsActive());
    // The command added before the login must still work after it, and run once.
    program.Run("ActEarly");
    EXPECT_EQ(runs, 1);
}

// A disabled button must look disabled: the icon no darker than a disabled caption, which the tool bar also has.
TEST(MainWindow, ToolButtonsThatCanDoNothingAreDisabledAndLookIt)
{
    CRunningProgram program(TTestData::Demo);
    auto* toolBar = Find<QToolBar>(&program.MainForm(), "MainToolBar");
    program.MainForm().show();
    // The grey of a disabled caption, taken from the palette, is the measure, so the test does not
    // depend on one colour scheme.
    const int disabledText = qGray(toolBar->palette().color(QPalette::Disabled, QPalette::ButtonText).rgb());
    // Lists the enabled buttons by name and, on the way, checks the look of each visible disabled
    // one.
    const auto enabledButtons = [&] {
        // The commands are updated and the events delivered first, so that the grabbed picture
        // shows the current state.
        program.MainForm().UpdateCommands();
        QApplication::processEvents();
        QStringList enabled;
        for (QAction* action : toolBar->actions()) {
            QWidget* button = toolBar->widgetForAction(action);
            if (action->isSeparator() || !action->isVisible())
                continue;
            if (action->isEnabled()) {
                enabled << action->objectName();
                continue;
            }
            const QImage image = button->grab().toImage();
            // Starts at white and takes the lowest grey, where 0 is black. With a disabled caption
            // of 190, a darkest pixel of 182 passes and one of 181 fails.
            int darkest = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    darkest = std::min(darkest, qGray(image.pixel(x, y)));
            EXPECT_GE(darkest, disabledText - 8) << action->objectName().toStdString();
        }
        return enabled.join(' ');
    };
    // No contract is current after a login, so the commands that need one are missing. The list
    // holds for both users until the query is run.
    const QString afterLogin = "ActDisconnect ActDocNew ActDocNewProject ActDocFindByCode ActExecute ActGridColumns";
    EXPECT_EQ(enabledButtons(), afterLogin);
    program.LogOut();
    EXPECT_EQ(enabledButtons(), "ActConnect");
    program.LogIn("operator");
    EXPECT_EQ(enabledButtons(), afterLogin);
    // With a contract current: what the operator may do to it. Without a mail server nothing can be mailed.
    program.Run("ActExecute");
    EXPECT_EQ(enabledButtons(), "ActDisconnect ActDocNew ActDocNewProject ActDocView ActDocEdit ActDocAddEDoc "
                                "ActDocPrint ActDocFindByCode ActExecute ActGridColumns ActSaveResults");
    program.LogIn("admin");
    program.Run("ActExecute");
    // Once a contract is current the rights make the difference: this user may also complete,
    // terminate, delete and export it, which the operator above may not.
    EXPECT_EQ(enabledButtons(), "ActDisconnect ActDocNew ActDocNewProject ActDocNewAddition ActDocView ActDocEdit "
                                "ActDocComplete ActDocTerminate ActDocDelete ActDocAddEDoc ActDocPrint ActDocExportRTF "
                                "ActDocExportPDF ActDocFindByCode ActExecute ActGridColumns ActSaveResults");
}

TEST(MainWindowOnScreen, TheToolBarDropsItsCaptionsWhereItIsNarrowAndTakesThemBack)
{
    CRunningProgram program(TTestData::Demo, "admin");
    TMorvekMainForm& window = program.MainForm();
    auto* bar = Find<QToolBar>(&window, "MainToolBar");
    const auto* run = qobject_cast<QToolButton*>(bar->widgetForAction(program.Action("ActExecute")));
    const auto expect = [&](int width, Qt::ToolButtonStyle style) {
        window.resize(width, window.height());
        Idle();
        EXPECT_EQ(run->toolButtonStyle(), style) << width;
        // The button has to lie wholly inside the bar, and Qt's own extension button has to stay
        // hidden: a narrow bar may drop captions but not push commands out of sight.
        EXPECT_TRUE(run->isVisible() && bar->rect().contains(run->geometry())) << width;
        EXPECT_FALSE(bar->findChild<QToolButton*>("qt_toolbar_ext_button")->isVisible()) << width;
    };
    expect(1300, Qt::ToolButtonTextBesideIcon);
    expect(window.minimumWidth(), Qt::ToolButtonIconOnly);
    // The first width again, to show that the captions come back.
    expect(1300, Qt::ToolButtonTextBesideIcon);
}

TEST(ProgramOptions, OkStoresWhatWasChangedAndCancelNothing)
{
    CRunningProgram program;
    // Used for both passes. The clicks toggle their boxes, so a change that outlived Cancel would
    // be switched back by the second pass and show in the values read at the end.
    const auto change = [](QDialog& form) {
        Find<TColorPicker>(&form, "ProjectBackgroundColor")->ChooseColor(clYellow);
        ClickButton(form, "CanceledStrikeOut");
        ClickButton(form, "CanceledBold");
        Retype(Find(&form, "DaysEdit"), "14");
        ClickTab(Find(&form, "RtfTab"));
        ClickButton(form, "TurnPaperBtn");
        Retype(Find(&form, "TopMarginEdit"), "25,4");
        ClickButton(form, "ShowRowNumbersChk");
    };
    program.Dialogs.Expect("ProgramOptionsForm", [&](QDialog& form) {
        change(form);
        ClickButton(form, "BtnCancel");
    });
    program.Run("ActProgramOptions");
    // Cancel must not leave even an empty section behind.
    EXPECT_FALSE(g_MemOptions->SaveToText().contains("ColorOptions"));

    program.Dialogs.Expect("ProgramOptionsForm", [&](QDialog& form) {
        change(form);
        // The paper is 11906 twips wide once turned, which is 210 mm, so a right margin of 200
        // leaves no room for a table beside the left one. The dialog must stay open after the
        // refusal, as the margin is corrected in it.
        Retype(Find(&form, "RightMarginEdit"), "200");
        program.Dialogs.ExpectMessage("не залишають");
        ClickButton(form, "BtnOk");
        Retype(Find(&form, "RightMarginEdit"), "10");
        ClickButton(form, "BtnOk");
    });
    program.Run("ActProgramOptions");
    EXPECT_EQ(g_DocListColors.Days, 14);

    // Starts the program again, so that the values below come from what was stored and not from
    // what the dialog left behind.
    program.Start("admin");
    EXPECT_EQ(g_MemOptions->ReadInteger("ColorOptions", "Project", "BackgroundColor", 0), clYellow);
    EXPECT_EQ(g_MemOptions->ReadInteger("ColorOptions", "Canceled", "FontStyle", 0), 5);
    const CGridRtfSettings rtf = CGridRtfSettings::Read(*g_MemOptions);
    // The margin entered as 25,4 mm is one inch, hence 1440 twips. The width is now the smaller
    // side, as the paper was turned.
    EXPECT_EQ(std::tie(rtf.PaperWidth, rtf.PaperHeight, rtf.TopMargin, rtf.LeftShift),
              std::tuple(11906, 16838, 1440, -68));
    // The box says "show" while the option says "hide", so the click that clears the box sets the
    // option.
    EXPECT_EQ(rtf.TableOptions, TSaveGridOptions{sgoHideRowNumbers});
}

} // namespace
