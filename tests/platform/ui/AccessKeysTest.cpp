#include "platform/ui/AccessKeys.h"
#include "support/main/Testing.h"

#include <QMenu>

TEST(AccessKeys, AreFoundPastDoubledAmpersands)
{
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
    GiveMissingAccessKeys(&menu);

    QStringList captions;
    for (const QAction* item : menu.actions())
        captions << item->text();
    EXPECT_EQ(captions.join(u'|'), "&Друк|Д&овідка|д&ата договору|&Р && Д||&123||&Ще");
    EXPECT_EQ(more->actions().front()->text(), "&Друк") << "each menu has keys of its own";
}
