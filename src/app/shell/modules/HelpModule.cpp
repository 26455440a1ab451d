/*
 * Builds the help menu from the entries of paths.ini and adds the about command. CHelpMenuBuilder
 * reads the entries in order and keeps a stack of open sub-menus, so an entry's place in the list
 * decides which menu it lands in. A chosen item goes through OpenDocument, which hands its path to
 * the desktop. All these commands work without a login.
 */
#include "app/shell/modules/HelpModule.h"

#include "Common/PathsIni.h"
#include "Common/localization/Localization.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/dialogs/AboutFrm.h"
#include "platform/runtime/Exception.h"
#include "platform/ui/Action.h"
#include "platform/ui/DesktopOpening.h"
#include "platform/ui/Guard.h"

#include <QFileInfo>
#include <QMenu>

namespace {

/// Names the place too, so that the user can open the document by other means.
QString NoProgramMessage(const CHelpEntry& entry)
{
    // Both values are filled in by one call, so a "%2" inside a title is not taken for a place to
    // fill.
    return Localize("Не знайшлося програми, яка відкрила б документ «%1».\nВідкрийте його самостійно:\n%2")
        .arg(entry.Title, entry.Path);
}

void OpenDocument(const CHelpEntry& entry)
{
    // Only an absolute path can be checked here; anything else, such as a web address, goes
    // straight to the desktop.
    if (QFileInfo(entry.Path).isAbsolute() && !QFileInfo::exists(entry.Path))
        throw Exception(Localize("Не знайдено файл документа «%1»:\n%2").arg(entry.Title, entry.Path));
    OpenWithDesktopOrSay(entry.Path, NoProgramMessage(entry));
}

/// Turns the flat list of paths.ini into items and nested sub-menus.
class CHelpMenuBuilder {
public:
    explicit CHelpMenuBuilder(TMorvekMainForm& mainForm) : FMainForm(mainForm) {}

    void Add(const CHelpEntry& entry)
    {
        // The titles "/Forms", "A", "/", "B" give a sub-menu Forms with A in it, and B beside the
        // sub-menu. A "/" with nothing open is ignored.
        if (entry.Title == "/") {
            if (!FOpenMenus.empty())
                FOpenMenus.pop_back();
        } else if (entry.Title.startsWith('/')) {
            OpenSubMenu(entry.Title.mid(1));
        } else {
            AddItem(entry);
        }
    }

private:
    static CMainCommand Command(const QString& caption)
    {
        return {.Caption = caption, .Group = MenuGroup::HelpDocuments, .NeedsLogin = false};
    }

    void OpenSubMenu(const QString& caption)
    {
        // Only the outermost sub-menu is added through the main form; a nested one belongs to the
        // menu last opened.
        FOpenMenus.push_back(FOpenMenus.empty() ? FMainForm.AddSubMenu(Command(caption))
                                                : FOpenMenus.back()->addMenu(caption));
    }

    void AddItem(const CHelpEntry& entry)
    {
        QAction* item =
            FOpenMenus.empty() ? FMainForm.AddCommand(Command(entry.Title)) : FOpenMenus.back()->addAction(entry.Title);
        // An entry titled "-" becomes a dividing line in whichever menu is open.
        item->setSeparator(entry.Title == "-");
        item->setStatusTip(entry.Hint);
        item->setShortcut(QKeySequence(entry.ShortCut));
        // The entry is captured by value, because the item is clicked long after the loop over the
        // entries has ended.
        ConnectGuarded(item, &QAction::triggered, item, [entry] { OpenDocument(entry); });
    }

    TMorvekMainForm& FMainForm;
    // The innermost open sub-menu is last; empty means the help menu itself. The menus are not
    // owned here.
    std::vector<QMenu*> FOpenMenus;
};

} // namespace

std::unique_ptr<CShellModule> CreateHelpModule(TMorvekMainForm& mainForm)
{
    // Needed only while the menu is being built: the items keep no reference to it, and a sub-menu
    // left unclosed at the end does no harm.
    CHelpMenuBuilder builder(mainForm);
    for (const CHelpEntry& entry : g_PathsIni.HelpEntries())
        builder.Add(entry);
    mainForm.AddCommand({.Name = "ActAbout",
                         .Caption = "&Про програму...",
                         .Hint = "Відомості про програму та її версію",
                         .Icon = "help-about",
                         .Group = MenuGroup::HelpAbout,
                         .NeedsLogin = false,
                         .Execute = [&mainForm] { TAboutForm(&mainForm).ShowModal(); }});
    // The base class is enough, since nothing here reacts to a login or logout.
    return std::make_unique<CShellModule>(mainForm);
}
