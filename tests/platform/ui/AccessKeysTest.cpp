/*
 * Checks how menu captions come by their access keys: how a key is read from a caption, how items
 * without one are given a free letter, and how repeats are resolved when commands of several menus
 * are shown together. The menu tests build real QMenu objects, run one pass and compare the
 * captions joined by bars, in which separators show as empty entries.
 */
#include "platform/ui/AccessKeys.h"
#include "support/main/Testing.h"

#include <QMenu>

TEST(AccessKeys, AreFoundPastDoubledAmpersands)
{
    // A doubled ampersand is a literal one, so "A && &B" gives b, and a trailing ampersand marks
    // nothing.
    const std::pair<const char*, QChar> cases[] = {{"&Файл", u'ф'},   {"Ви&хід", u'х'},     {"A && B", QChar()},
                                                   {"A && &B", u'b'}, {"Кінець&", QChar()}, {"", QChar()}};
    for (const auto& [caption, key] : cases)
        EXPECT_EQ(AccessKeyOf(caption), key) << caption;
}

TEST(AccessKeys, MissingOnesTakeAFreeLetterAndKeepTheChosenOnes)
{
    QMenu menu;
    for (const char* caption : {"&Друк", "Довідка", "дата договору", "Р && Д", "", "123"})
        menu.addAction(caption);
    menu.addSeparator();
    QMenu* more = menu.addMenu("Ще");
    more->addAction("Друк");
    // Друк keeps its Д, so Довідка falls to о and дата договору to а, whatever the letter's case.
    GiveMissingAccessKeys(&menu);

    QStringList captions;
    for (const QAction* item : menu.actions())
        captions << item->text();
    EXPECT_EQ(captions.join(u'|'), "&Друк|Д&овідка|д&ата договору|&Р && Д||&123||&Ще");
    EXPECT_EQ(more->actions().front()->text(), "&Друк") << "each menu has keys of its own";
}

TEST(AccessKeys, RepeatedOnesTakeAFreeLetterInThatMenuOnly)
{
    QMenu documents, queries, joined;
    QAction* edit = documents.addAction("&Виправити");
    QAction* project = documents.addAction("Створити &проект");
    QAction* hidden = documents.addAction("&Вилучити");
    hidden->setVisible(false);
    QAction* run = queries.addAction("&Виконати запит");
    run->setShortcut(Qt::Key_F9);
    QAction* parameters = queries.addAction("&Параметри запиту...");
    QAction* sub = queries.addMenu("&Показати")->menuAction();
    joined.addActions({edit, hidden, project});
    joined.addSeparator();
    joined.addActions({run, parameters, sub});
    // Виконати loses В to Виправити and takes з; then Параметри, its П held by проект, finds а,
    // while the submenu keeps its П.
    GiveRepeatedAccessKeysAnother(&joined);

    QStringList captions;
    for (const QAction* item : joined.actions())
        captions << item->text();
    EXPECT_EQ(captions.join(u'|'),
              "&Виправити|&Вилучити|Створити &проект||Виконати &запит\tF9|П&араметри запиту...|&Показати");
    EXPECT_EQ(run->text(), "&Виконати запит") << "the command keeps its caption elsewhere";
    EXPECT_EQ(run->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(joined.actions()[4]->shortcut().isEmpty()) << "one shortcut, one command";

    int runs = 0;
    QObject::connect(run, &QAction::triggered, [&] { ++runs; });
    joined.actions()[4]->trigger();
    EXPECT_EQ(runs, 1);
    joined.clear();
    EXPECT_EQ(queries.actions().size(), 3) << "clearing the joined menu leaves the commands";
}
