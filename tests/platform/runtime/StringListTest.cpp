/*
 * Checks how TStringList splits, edits and joins lines of text, and how sorting moves each object
 * with its line.
 */
#include "platform/runtime/StringList.h"
#include "platform/runtime/Exception.h"
#include "support/main/Testing.h"

TEST(StringList, AnEmptyValueDeletesItsLine)
{
    TStringList list = TStringList::FromText("Ім'я=а=б\rplain\n\r\nx=1\n");
    // The name ends at the first "=" and matches in either case.
    EXPECT_EQ(list.GetValue(u"ІМ'Я"), "а=б");
    list.SetValue("X", "");
    list.SetValue("y", "2");
    EXPECT_EQ(list.GetText(), "Ім'я=а=б\r\nplain\r\n\r\ny=2\r\n");
    EXPECT_THROW(list.Delete(4), EStringListError);
}

TEST(StringList, SortsInUkrainianOrderWithItsObjects)
{
    TStringList list;
    for (const char* word : {"Їжак", "яма", "ґанок", "Єва", "іній", "дім"})
        list.Add(word, list.GetCount());
    list.Sort();
    EXPECT_EQ(list.Lines().join(' '), "ґанок дім Єва іній Їжак яма");
    // ґанок was added third, when the count was 2.
    EXPECT_EQ(list.GetObject(0), 2);
}
