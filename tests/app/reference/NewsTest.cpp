/*
 * Checks the news tab of a running program: the unread badge and count, pages of ten panels, the
 * viewer, keyboard and wheel, and the opening of links. The fixture holds the program and its news
 * frame; OpenTab brings the feed up to date, and Looks sums up the visible panels as a string.
 * Opening the tab records the news as read in the database at once, while the unread look stays
 * until an item is opened or the user logs in again.
 */
#include "ReferenceFixture.h"

#include "app/reference/news/MorvekFramNews.h"
#include "app/reference/news/NewsLinks.h"
#include "platform/graphics/Color.h"
#include "support/shell/RunningProgram.h"
#include "support/shell/StandInOpener.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBrowser>

namespace {

class News : public testing::Test {
protected:
    void OpenTab()
    {
        // Going through another tab makes the switch to News a real change even when News is
        // already open, so a second call picks up rows inserted since.
        Program.MainForm().ActivateTab(MainTab::Operators);
        Program.MainForm().ActivateTab(MainTab::News);
        Activate(&Feed);
        Idle();
    }

    QString Badge() const
    {
        // No label at all and a label without text both give an empty string.
        const auto* badge = Program.MainForm().findChild<QLabel*>("Badge");
        return badge ? badge->text() : QString();
    }

    /// A character for each panel in sight: "u" for the unread look, "." for the other.
    QString Looks() const
    {
        QString looks;
        // Bold type decides the character, and the panel's background has to agree with it. Hidden
        // panels add nothing, so the length of the string is the number of items on the page.
        for (int number = 1; number <= 10; ++number) {
            const QWidget* panel = Find(&Feed, QString("SamplePanel%1").arg(number));
            const bool bold = Find(panel, QString("TimeLabel%1").arg(number))->font().bold();
            if (panel->isHidden())
                continue;
            EXPECT_EQ(panel->palette().color(panel->backgroundRole()), ToQColor(bold ? clInfoBk : clWindow));
            looks += bold ? 'u' : '.';
        }
        return looks;
    }

    // Must stay above Feed, which is initialised by searching this program's main form.
    CRunningProgram Program{TTestData::Demo};
    TFrameNews& Feed = *Find<TFrameNews>(&Program.MainForm(), "FrameNews");
};

TEST_F(News, AreShownFormattedTenToAPageAndMarkedRead)
{
    Sql("update news_list set nl_time='2018-03-05' where nl_id=1");
    EXPECT_EQ(Badge(), "3");
    KeepPicture(&Program.MainForm(), "news-badge");
    OpenTab();
    EXPECT_EQ(Badge(), "");
    // All 13 items are now recorded as read for the first user, not just the ten on this page; the
    // second user's 10 are untouched. The label and the bold panels still count the 3 that were
    // new on arrival.
    EXPECT_EQ(SqlList("select count(*) from news_user_readed where nur_u_id<3 group by nur_u_id"), "13,10");
    EXPECT_EQ(TextOf(Feed, "NewsLabel"), "Новини: 13 (непереглянутих: 3)");
    EXPECT_EQ(Looks(), "uuu.......");
    KeepPicture(&Program.MainForm(), "news");
    EXPECT_TRUE(TextOf(Feed, "TimeLabel1").endsWith(" р., 09:30"));

    const QTextCursor heading = Find<QTextBrowser>(&Feed, "TextView1")->document()->find("Вітаємо");
    EXPECT_EQ(heading.charFormat().fontWeight(), QFont::Bold);
    // Item 1 is too long for its panel and offers more; item 3 fits, so it has no such strip and a
    // lower panel.
    EXPECT_TRUE(IsShown(Feed, "MorePanel1"));
    EXPECT_FALSE(IsShown(Feed, "MorePanel3"));
    EXPECT_LT(Find(&Feed, "SamplePanel3")->height(), Find(&Feed, "SamplePanel1")->height());

    EXPECT_FALSE(Find(&Feed, "BtnPrev")->isEnabled());
    ClickButton(Feed, "BtnNext");
    // 13 items less the 10 of the first page leave 3.
    EXPECT_EQ(Looks(), "...");
    // The date was set without a time, which means midnight, so no time of day follows it, unlike
    // in TimeLabel1 above.
    EXPECT_EQ(TextOf(Feed, "TimeLabel3"), "05 березня 2018 р.");
    EXPECT_FALSE(Find(&Feed, "BtnNext")->isEnabled());

    // The row disappears while the feed is open. Going back to its page must show an empty text in
    // the first panel.
    Sql("delete from news_list where nl_id=13");
    ClickButton(Feed, "BtnPrev");
    EXPECT_EQ(Find<QTextBrowser>(&Feed, "TextView1")->toPlainText(), "");
}

TEST_F(News, StayUnreadUntilOpenedOrUntilTheNextLogin)
{
    OpenTab();
    Program.Dialogs.Expect("NewsInfoForm", [](QDialog& viewer) {
        EXPECT_TRUE(Find<QTextBrowser>(&viewer, "TextView")->toPlainText().startsWith("Нові довіреності"));
        KeepPicture(&viewer, "news-item");
        ClickButton(viewer, "PrevButton");
        EXPECT_FALSE(Find(&viewer, "PrevButton")->isEnabled());
        ClickButton(viewer, "BtnCancel");
    });
    Click(Find(&Feed, "TimeLabel2"));
    // The viewer was opened on item 2 and stepped back to item 1, so both lose the unread look and
    // 1 of 3 remains.
    EXPECT_EQ(Looks(), "..u.......");
    EXPECT_EQ(TextOf(Feed, "NewsLabel"), "Новини: 13 (непереглянутих: 1)");

    ClickButton(Feed, "BtnNext");
    OpenTab();
    // Reopening without new items stays on the second page. Once an item is added, the feed
    // returns to the first page: the new one is unread, the former items 1 and 2 are read, and the
    // former item 3, now fourth, is still unread. The null text must not stop the panel from being
    // shown.
    EXPECT_EQ(Looks(), "...");
    Sql("insert into news_list (nl_time, nl_text) values (now(), null)");
    OpenTab();
    EXPECT_EQ(Looks(), "u..u......");

    Program.LogOut();
    EXPECT_EQ(Looks(), "");
    Program.LogIn("admin");
    OpenTab();
    // The label has no unread part, since everything was recorded as read before the logout.
    EXPECT_EQ(TextOf(Feed, "NewsLabel"), "Новини: 14");
}

TEST_F(News, TabReachesEachItemAndEnterOpensIt)
{
    OpenTab();
    QWidget* second = Find(&Feed, "SamplePanel2");
    Press(Find(&Feed, "SamplePanel1"), Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(second));
    Program.Dialogs.Expect("NewsInfoForm", [](QDialog& viewer) {
        EXPECT_TRUE(Find<QTextBrowser>(&viewer, "TextView")->toPlainText().startsWith("Нові довіреності"));
        Press(&viewer, Qt::Key_Escape);
    });
    Press(second, Qt::Key_Return);
    // Closing the viewer with Escape counts as having read the item too.
    EXPECT_EQ(Looks(), "u.u.......");
    Press(Find(&Feed, "SamplePanel10"), Qt::Key_Tab);
    EXPECT_TRUE(HasFocus(Find(&Feed, "BtnNext"))) << "past the last item, the page buttons";
}

TEST_F(News, ScrollWithTheWheelAndTheKeysWhereverTheFocusIs)
{
    Program.MainForm().resize(800, 480);
    OpenTab();
    const QScrollBar* bar = Find<QScrollArea>(&Feed, "ScrollBox")->verticalScrollBar();
    // The range is known only after layout. It must exceed the largest position tested below, 96 +
    // 72 = 168, or the bar would stop short.
    ASSERT_TRUE(WaitUntil([&] { return bar->maximum() > 200; }));
    // The wheel turns over a text view, yet the whole feed must scroll, not the text inside the
    // panel.
    TurnWheel(Find(&Feed, "TextView1"), -1);
    EXPECT_EQ(bar->value(), 96);
    Press(Program.MainForm().findChild<QTabBar*>(), Qt::Key_Down);
    EXPECT_EQ(bar->value(), 96 + 72);
    Press(Find(&Feed, "BtnNext"), Qt::Key_Up);
    EXPECT_EQ(bar->value(), 96);
    Press(&Program.MainForm(), Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(News, AClickOnALinkOpensItOrSaysWhichAddressNoProgramOpens)
{
    // The raw string passes the doubled backslashes on as they are; the SQL literal then reduces
    // each pair to one.
    Sql(R"(insert into news_list (nl_time, nl_text) values (now(),
           '{\\rtf1{\\field{\\*\\fldinst HYPERLINK "www.zyx.example/a"}{\\fldrslt a link to click}}}'))");
    OpenTab();
    CStandInOpener desktop;
    const auto clickTheLink = [&] { Click(Find(&Feed, "TextView1"), {20, 12}); };
    const QString noProgram = "Не знайшлося програми, яка відкрила б посилання:\nwww.zyx.example/a";
    Program.Dialogs.ExpectMessage(noProgram);
    clickTheLink();
    desktop.Answer(3);
    Program.Dialogs.ExpectMessage(noProgram);
    clickTheLink();
    // The failure is reported after the click has returned, so both messages must have come before
    // the answer changes.
    Program.Dialogs.WaitForAll();

    desktop.Answer(0);
    clickTheLink();
    ASSERT_TRUE(desktop.WaitForOpened(2));
    EXPECT_EQ(desktop.Opened(), QStringList(2, "http://www.zyx.example/a"));
}

TEST(NewsLinks, OnlyAddressesAreOpened)
{
    CStandInOpener desktop;
    desktop.Answer(0);
    for (const char* target :
         {"", "/bin/sh", "shell:http://x", "-h", "MailTo:yz@a.example", "FTP.a.example", "https://a.example/ї?y=z"})
        OpenNewsLink(target);
    ASSERT_TRUE(desktop.WaitForOpened(3));
    // Each address goes to an opener of its own, so they may be noted in any order.
    QStringList opened = desktop.Opened();
    opened.sort();
    // The first four targets are dropped, including the one that merely contains "http:". Schemes
    // come out in lower case, a bare "ftp." host gains its scheme, and "ї" becomes its UTF-8
    // bytes, %D1%97.
    EXPECT_EQ(opened, (QStringList{"ftp://ftp.a.example", "https://a.example/%D1%97?y=z", "mailto:yz@a.example"}));
    EXPECT_EQ(PercentEncodeLink("a\tx yzії"), "a%09x %79%7Aії");
}

} // namespace
