#include "app/mail/MorvekSendMailFrm.h"
#include "app/shell/session/MainSession.h"
#include "platform/ui/Action.h"
#include "support/card/TestCard.h"
#include "support/shell/RunningProgram.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <set>

// The operators' guide read against the program: what it quotes is shown by a window of the road it describes, the
// menu paths lead to items, and the keys it names beside a command are that command's.

namespace {

/// As the guide writes a caption: without the access key, with an ellipsis character.
QString AsWritten(QString text)
{
    text.replace("&&", "\x01").remove('&').replace('\x01', '&');
    return text.replace("...", "…").simplified();
}

/// The texts of every window that appears while it lives, and of those given to it.
class CShownTexts : public QObject {
public:
    CShownTexts() { qApp->installEventFilter(this); }

    void Harvest(const QWidget& window)
    {
        Add(window.windowTitle());
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                Add(button->text());
            else if (const auto* label = qobject_cast<const QLabel*>(widget))
                Add(QTextDocumentFragment::fromHtml(label->text()).toPlainText());
            else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
                Add(group->title());
            else if (const auto* menu = qobject_cast<const QMenu*>(widget))
                Add(menu->title());
            else if (const auto* pages = qobject_cast<const QTabWidget*>(widget))
                for (int page = 0; page < pages->count(); ++page)
                    Add(pages->tabText(page));
            else if (const auto* list = qobject_cast<const QListWidget*>(widget))
                for (int row = 0; row < list->count(); ++row)
                    Add(list->item(row)->text());
        }
        for (const QAction* action : window.findChildren<QAction*>())
            Add(action->text());
    }

    /// Equal to a text shown, or, when it ends in an ellipsis, the beginning of one.
    bool Contains(const QString& quote) const
    {
        if (!quote.endsWith("…"))
            return FTexts.contains(quote);
        const QString start = quote.chopped(1).trimmed();
        return FTexts.contains(quote) ||
               std::ranges::any_of(FTexts, [&](const QString& text) { return text.startsWith(start); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            QPointer window = static_cast<QWidget*>(watched);
            Harvest(*window);
            // Some fill themselves from their own event loop; the test's answer comes a millisecond later.
            QTimer::singleShot(0, this, [this, window] {
                if (window)
                    Harvest(*window);
            });
        }
        return false;
    }

private:
    void Add(const QString& text)
    {
        FTexts.insert(AsWritten(text));
        for (const QString& line : text.split('\n'))
            FTexts.insert(AsWritten(line));
    }

    std::set<QString> FTexts;
};

QString GuideText()
{
    return QString::fromUtf8(ReadFileBytes(SourcePath("docs/uk/guide.html")));
}

/// The guide's quotations, as plain text.
QStringList Quotes(const QString& guide)
{
    QStringList quotes;
    for (const QRegularExpressionMatch& match : QRegularExpression("«([^»]+)»").globalMatch(guide))
        quotes += AsWritten(QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText());
    quotes.removeDuplicates();
    return quotes;
}

/// The item that a path such as "Договір → Створити договір" leads to; none when a step is missing.
QAction* MenuItem(const QMenuBar& bar, const QString& path)
{
    const QStringList steps = path.split(" → ");
    QList<QAction*> items = bar.actions();
    QAction* found = nullptr;
    for (const QString& step : steps) {
        const auto item =
            std::ranges::find_if(items, [&](QAction* action) { return AsWritten(action->text()) == step; });
        if (item == items.end())
            return nullptr;
        found = *item;
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            items = found->menu()->actions();
        }
    }
    return found;
}

/// "Ctrl+N" of "<kbd>Ctrl</kbd>+<kbd>N</kbd>".
QString KeysOf(QString kbd)
{
    return kbd.remove("<kbd>").remove("</kbd>");
}

} // namespace

TEST(OperatorsGuide, QuotesWhatTheWindowsOfTheRoadShow)
{
    CRunningProgram program(TTestData::Demo, {});
    CShownTexts shown;
    program.Start({});
    program.Dialogs.ExpectFirst("LoginForm", [&](QDialog& form) { SubmitLogin(form, "admin", DemoPassword("admin")); });
    QCoreApplication::sendPostedEvents(&program.MainForm(), WM_DO_LOGIN);
    ASSERT_TRUE(program.MainForm().GetSession().IsActive());
    program.MainForm().UpdateCommands();
    shown.Harvest(program.MainForm());

    // A survey: its card, what the saver asks and says, the question after it and the choice of templates.
    program.Dialogs.ExpectChoice("Топографічна зйомка");
    program.Dialogs.Expect<TInfoDocumentForm>([&](TInfoDocumentForm& card) {
        FillContract(card, program.Dialogs);
        SaveNewContract(card, program.Dialogs);
    });
    program.Dialogs.ExpectChoice("Друк");
    program.Dialogs.ExpectAndClick("SelectReportForm", "CancelBtn");
    program.Run("ActDocNew");
    program.Dialogs.WaitForAll();

    const int survey = SqlInt("select max(dc_id) from documents");
    program.Dialogs.ExpectAndClick("SendMailForm", "CancelBtn");
    TSendMailForm(&program.MainForm()).PrepareForDocument(survey);

    // An appraisal with an agreement shows every page of the card.
    program.Dialogs.ExpectInput(SqlText("select min(dc_dc_id_main) from documents where dc_kind = 2 and dc_wk_id = 4"));
    program.Run("ActDocFindByCode");
    program.Dialogs.ExpectAndClick("TInfoDocumentForm", "BtnCancel");
    program.Run("ActDocView");
    program.Dialogs.ExpectAndClick("ConnectionOptionsForm", "BtnCancel");
    program.Run("ActConnectionOptions");

    // Another organisation's contract, to an operator of a branch.
    program.LogIn("operator");
    program.Dialogs.ExpectInput(SqlText("select min(dc_id) from documents where dc_of_id_curr = 1"));
    program.Dialogs.ExpectMessage();
    program.Run("ActDocFindByCode");
    program.Dialogs.WaitForAll();
    program.LogIn("admin");

    const QString guide = GuideText();
    const auto* bar = Find<QMenuBar>(&program.MainForm(), "MainMenu");
    int paths = 0;
    for (const QString& quote : Quotes(guide)) {
        if (quote.contains(" → ")) {
            ++paths;
            EXPECT_TRUE(MenuItem(*bar, quote)) << "no menu item " << quote;
        } else {
            EXPECT_TRUE(shown.Contains(quote)) << "never shown: " << quote;
        }
    }
    EXPECT_GE(paths, 3);

    // A key beside a command, in either order: "<kbd>Ctrl</kbd>+<kbd>P</kbd> («Друк»)", "«…» (<kbd>Ctrl</kbd>+…)".
    const QString keys = "((?:<kbd>[^<]+</kbd>\\+?)+)";
    int commands = 0;
    for (const QString& pattern : {keys + " \\(«([^»]+)»\\)", "«([^»]+)» \\(" + keys + "\\)"}) {
        const bool keysFirst = pattern.startsWith('(');
        for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(guide)) {
            const QString caption = match.captured(keysFirst ? 2 : 1);
            const QAction* item = caption.contains(" → ") ? MenuItem(*bar, caption) : nullptr;
            for (const QAction* action : program.MainForm().findChildren<TAction*>())
                if (!item && AsWritten(action->text()) == caption)
                    item = action;
            ++commands;
            ASSERT_TRUE(item) << "no command " << caption;
            EXPECT_EQ(item->shortcut().toString(), KeysOf(match.captured(keysFirst ? 1 : 2))) << caption;
        }
    }
    EXPECT_GE(commands, 5);
}
