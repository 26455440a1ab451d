/*
 * Builds the main menus and the tool bar from command records, with one action per command that
 * the menu, the tool bar and the grid's context menu share. The constructor lays out the groups
 * first, and AddCommand then places each action inside its group. Two states are kept apart:
 * ApplyRights sets what is visible and has to run again when the session or the rights change,
 * while the OnUpdate handlers set only what is enabled.
 */
#include "app/shell/window/MainMenus.h"

#include "Common/localization/Localization.h"
#include "app/data/Login.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/session/MainSession.h"
#include "app/shell/window/ToolBarFit.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/Action.h"
#include "platform/ui/ImageList.h"

#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// A main menu covers all groups from FirstGroup to LastGroup, both included, so the order of the
// MenuGroup values decides what falls into it.
struct CMenuInfo {
    const char* Name;
    const char* Caption;
    MenuGroup FirstGroup;
    MenuGroup LastGroup;
};

// A group outside these ranges gets no place in FGroups, and adding a command to it makes Place
// throw. The ranges have to ascend, because ApplyRights walks the groups in enum order and takes
// that for their order on the tool bar.
constexpr CMenuInfo Menus[] = {
    {"FileMenu", "&Файл", MenuGroup::FileSession, MenuGroup::FileExit},
    {"DocumentMenu", "&Договір", MenuGroup::DocumentCreate, MenuGroup::DocumentSearch},
    {"QueryMenu", "&Запит", MenuGroup::QueryRun, MenuGroup::QueryResults},
    {"ServiceMenu", "&Сервіс", MenuGroup::ServiceData, MenuGroup::ServiceOptions},
    {"HelpMenu", "Д&овідка", MenuGroup::HelpDocuments, MenuGroup::HelpAbout},
};

/// "short|long": the tool tip names the command and its keys, the status bar explains it.
QString HintOf(const CMainCommand& command)
{
    // A caption "&Open..." with the keys Ctrl+O and no hint gives "Open (Ctrl+O)|Open".
    const QString name = Localize(command.Caption).remove('&').remove("...");
    const QString keys = command.ShortCut.isEmpty() ? QString() : " (" + command.ShortCut + ')';
    return name + keys + '|' + (command.Hint.isEmpty() ? name : Localize(command.Hint));
}

} // namespace

CMainMenus::CMainMenus(TMorvekMainForm& mainForm)
    : MenuBar(Make<QMenuBar>(&mainForm, "MainMenu")), ToolBar(Make<QToolBar>(&mainForm, "MainToolBar")),
      FMainForm(mainForm), FActions(new TActionList(&mainForm)), FPopup(Make<QMenu>(&mainForm, "GridPopupMenu")),
      FToolBarFit(new CToolBarFit(ToolBar, 22))
{
    for (const CMenuInfo& info : Menus) {
        QMenu* menu = MenuBar->addMenu(Localize(info.Caption));
        menu->setObjectName(info.Name);
        // Help documents and e-document kinds come from data and bring no access keys of their own.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { GiveMissingAccessKeys(menu); });
        // Each group is laid out empty, as a closing line in the menu and another on the tool bar.
        // Commands are later inserted before these lines, so groups keep their order whatever the
        // order of the AddCommand calls.
        for (int group = static_cast<int>(info.FirstGroup); group <= static_cast<int>(info.LastGroup); ++group)
            FGroups[static_cast<MenuGroup>(group)] = {menu, menu->addSeparator(), ToolBar->addSeparator(), {}};
    }
}

TAction* CMainMenus::AddCommand(const CMainCommand& command)
{
    TAction* action = FActions->Add({.Name = command.Name,
                                     .Caption = Localize(command.Caption),
                                     .Hint = HintOf(command),
                                     .ShortCut = QKeySequence(command.ShortCut),
                                     .OnExecute = command.Execute});
    // The handler runs long after this call, so it holds its own copy of the command.
    action->OnUpdate = [this, action, command] { action->setEnabled(IsEnabled(command)); };
    if (!command.Icon.isEmpty())
        action->setIcon(ThemeIcon(command.Icon));
    // ApplyRights sees only placed entries, so it comes second; a command added during a session
    // is thus hidden at once if the operator lacks its right.
    Place({command, action});
    ApplyRights();
    return action;
}

QMenu* CMainMenus::AddSubMenu(const CMainCommand& command)
{
    TAction* action = AddCommand(command);
    auto* menu = Make<QMenu>(&FMainForm, command.Name + "Menu");
    action->setMenu(menu);
    // A command that is not on the tool bar has no button here. With a button, a click anywhere on
    // it opens the sub-menu.
    if (auto* button = qobject_cast<QToolButton*>(ToolBar->widgetForAction(action)))
        button->setPopupMode(QToolButton::InstantPopup);
    return menu;
}

// Entries stay sorted by Order, and equal orders keep the order of adding: with 10 and 20 present,
// 15 goes between them and another 20 goes last, before the group's line.
void CMainMenus::Place(const CEntry& entry)
{
    CGroup& group = FGroups.at(entry.Command.Group);
    const auto end = group.Entries.end();
    const auto next = std::find_if(group.Entries.begin(), end,
                                   [&](const CEntry& other) { return other.Command.Order > entry.Command.Order; });
    group.Menu->insertAction(next == end ? group.MenuLine : next->Action, entry.Action);
    if (entry.Command.OnToolBar) {
        // The next entry may be in the menu only, so the search goes on to the next one that has a
        // button.
        const auto nextButton = std::find_if(next, end, [](const CEntry& other) { return other.Command.OnToolBar; });
        AddToolButton(entry, nextButton == end ? group.ToolLine : nextButton->Action);
    }
    // Inserting invalidates the iterators found above, so it is the last step.
    group.Entries.insert(next, entry);
}

void CMainMenus::AddToolButton(const CEntry& entry, QAction* before)
{
    ToolBar->insertAction(before, entry.Action);
    if (entry.Command.ToolCaption.isEmpty())
        return;
    // The button shows this shorter text while the menu keeps its caption. It is set before Add,
    // which measures how much width the text takes.
    entry.Action->setIconText(Localize(entry.Command.ToolCaption));
    if (auto* button = qobject_cast<QToolButton*>(ToolBar->widgetForAction(entry.Action)))
        FToolBarFit->Add(button);
}

// All bits of Rights are required: an operator with rights 5 may use a command that asks for 4,
// but not one that asks for 6. A command with Rights 0 is open to everybody.
bool CMainMenus::IsAllowed(const CMainCommand& command) const
{
    // Before a login nobody's rights are known, so everything is listed, disabled.
    return !FMainForm.GetSession().IsActive() || (CurrentUser.u_rights & command.Rights) == command.Rights;
}

bool CMainMenus::IsEnabled(const CMainCommand& command) const
{
    // The command's own check comes last, so it is called only when the login, the rights and the
    // tab already fit.
    return (!command.NeedsLogin || FMainForm.GetSession().IsActive()) && IsAllowed(command) &&
           (!command.Tab || command.Tab == FMainForm.GetCurrentTab()) && (!command.Enabled || command.Enabled());
}

void CMainMenus::ApplyRights()
{
    std::set<QMenu*> usedMenus;
    QAction* openToolLine = nullptr;
    for (const auto& [id, group] : FGroups) {
        bool hasButtons = false;
        for (const auto& [command, action] : group.Entries) {
            action->setVisible(IsAllowed(command));
            if (action->isVisible())
                usedMenus.insert(group.Menu);
            hasButtons = hasButtons || (action->isVisible() && command.OnToolBar);
        }
        // A line on the tool bar shows only once buttons follow it. Menus drop their spare lines themselves.
        group.ToolLine->setVisible(false);
        // A group's line follows its buttons, so it can be shown only when a later group turns out
        // to have buttons. If the first and third groups have some and the second has none, the
        // third turns on the first line, and the other two lines stay hidden.
        if (hasButtons) {
            if (openToolLine)
                openToolLine->setVisible(true);
            openToolLine = group.ToolLine;
        }
    }
    // A menu spans several groups, so whether it is empty is known only after all of them have
    // been seen.
    for (const auto& [id, group] : FGroups)
        group.Menu->menuAction()->setVisible(usedMenus.contains(group.Menu));
}

void CMainMenus::UpdateCommands()
{
    FActions->UpdateActions();
}

void CMainMenus::ShowPopup(MainTab tab, const QPoint& screenPosition)
{
    // This deletes the separators of the last popup, but not the commands, which also stand in the
    // main menus.
    FPopup->clear();
    UpdateCommands();
    for (const auto& [id, group] : FGroups) {
        // Commands bound to a tab appear for that tab alone; of those without a tab, only the ones
        // in these two groups do.
        const bool forEveryList = id == MenuGroup::QueryRun || id == MenuGroup::QueryResults;
        for (const auto& [command, action] : group.Entries) {
            if (command.Tab ? command.Tab == tab : forEveryList)
                FPopup->addAction(action);
        }
        FPopup->addSeparator();
    }
    // The menu joins the commands of several main menus, whose access keys may meet there; its sub-menus may not
    // have been opened from the main menus yet.
    GiveRepeatedAccessKeysAnother(FPopup);
    GiveMissingAccessKeys(FPopup);
    FPopup->popup(screenPosition);
}
