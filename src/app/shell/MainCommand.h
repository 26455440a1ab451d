#pragma once

#include <QString>
#include <functional>
#include <optional>

/// The main window's tabs, in their order. Their captions, icons and rights are in MainTabs.cpp.
enum class MainTab { Documents, Statistics, ActionLog, Operators, News };

/// The groups of the menus, in their order; lines separate them. The tool bar follows the same order.
enum class MenuGroup {
    FileSession,
    FileExit,
    DocumentCreate,
    DocumentOpen,
    DocumentState,
    DocumentEDocs,
    DocumentOutput, ///< print, export, mail
    DocumentSearch, ///< find by code, the document's log
    QueryRun,
    QueryResults, ///< save to a file, chart
    ServiceData,  ///< the own organisation, an operator's log
    ServiceOptions,
    HelpDocuments,
    HelpUpdate,
    HelpAbout,
};

/// Describes a command of the main window; fill it with designated initialisers. Texts pass through `Localize`.
struct CMainCommand {
    QString Name{};
    QString Caption{};
    /// For the tool tip and the status bar; the caption when empty.
    QString Hint{};
    /// A theme icon's name, such as "document-print".
    QString Icon{};
    /// Such as "Ctrl+P".
    QString ShortCut{};
    MenuGroup Group = MenuGroup::ServiceOptions;
    /// Within the group lower numbers come first, equal ones in the order of adding.
    int Order = 0;
    bool OnToolBar = false;
    /// A short text beside the tool bar's icon, for the few main commands.
    QString ToolCaption{};
    /// The command is enabled only on this tab, and is listed in the context menu of the tab's grid.
    std::optional<MainTab> Tab{};
    /// `DB_U_RIGHT_…` bits, all of which the operator needs; without them the command is hidden.
    int Rights = 0;
    bool NeedsLogin = true;
    /// A further condition. It is asked very often, so it must not query the database.
    std::function<bool()> Enabled{};
    std::function<void()> Execute{};
};
