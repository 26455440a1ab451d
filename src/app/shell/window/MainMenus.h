#pragma once

#include "app/shell/MainCommand.h"

#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QPoint;
class QToolBar;
class TAction;
class TActionList;
class TMorvekMainForm;
class CToolBarFit;

/// Puts the main window's commands into its menus and tool bar, and keeps their state.
class CMainMenus {
public:
    explicit CMainMenus(TMorvekMainForm& mainForm);

    TAction* AddCommand(const CMainCommand& command);
    QMenu* AddSubMenu(const CMainCommand& command);
    /// Hides the commands that the operator has no right to, and the menus and lines that this leaves empty.
    void ApplyRights();
    void UpdateCommands();
    /// The commands of that tab as a context menu.
    void ShowPopup(MainTab tab, const QPoint& screenPosition);

    QMenuBar* const MenuBar;
    QToolBar* const ToolBar;

private:
    struct CEntry {
        CMainCommand Command;
        TAction* Action;
    };
    /// A group's commands stand before its closing lines.
    struct CGroup {
        QMenu* Menu;
        QAction* MenuLine;
        QAction* ToolLine;
        std::vector<CEntry> Entries;
    };

    void Place(const CEntry& entry);
    void AddToolButton(const CEntry& entry, QAction* before);
    bool IsAllowed(const CMainCommand& command) const;
    bool IsEnabled(const CMainCommand& command) const;

    TMorvekMainForm& FMainForm;
    TActionList* const FActions;
    QMenu* const FPopup;
    CToolBarFit* const FToolBarFit;
    std::map<MenuGroup, CGroup> FGroups;
};
