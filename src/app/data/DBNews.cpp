/*
 * Lists news items and keeps track of who has read them. A row in news_user_readed ties an item to
 * an operator, and its absence means unread. The list and the unread count both test for that row,
 * so DBMarkNewsRead affects the next result of each.
 */
#include "app/data/DBNews.h"

#include "app/data/Sql.h"
#include "platform/runtime/Stream.h"

std::vector<std::pair<int, int>> DBLoadNewsList(int u_id)
{
    // The exists test gives 1 when the operator's mark is found, so is_new is 1 for an item
    // already read.
    const auto query =
        DBSelect("select nl_id, exists(select * from news_user_readed where nur_nl_id=nl_id and nur_u_id=:u_id) is_new "
                 "from news_list order by nl_time desc, nl_id desc",
                 {{"u_id", u_id}});
    std::vector<std::pair<int, int>> items;
    for (; !query->GetEof(); query->Next())
        items.emplace_back(query->GetField(0)->GetAsInteger(), query->GetField(1)->GetAsInteger());
    return items;
}

int DBCountUnreadNews(int u_id)
{
    return DBSelectInt("select count(nl_id) cnt from news_list "
                       "where not exists(select * from news_user_readed where nur_nl_id=nl_id and nur_u_id=:u_id)",
                       {{"u_id", u_id}});
}

void DBMarkNewsRead(int nl_id, int u_id)
{
    if (IS_DB_NULL(nl_id) || IS_DB_NULL(u_id))
        return;
    DBExecute(
        "insert into news_user_readed (nur_nl_id, nur_u_id) select nl_id, :u_id from news_list where nl_id=:nl_id "
        "on duplicate key update nur_u_id=nur_u_id",
        {{"nl_id", nl_id}, {"u_id", u_id}});
}

CDBNewsItem DBLoadNewsItem(int nl_id, TStream* text)
{
    // The text goes to a buffer first, so a missing item or a failed load leaves the caller's
    // stream untouched.
    TMemoryStream stored;
    const auto item = DBLoadRecord<CDBNewsItem>(nl_id, "nl_text", text ? &stored : nullptr);
    if (text && item.IsLoaded()) {
        // Emptied first, or a shorter text would leave the tail of the old one behind it.
        text->SetSize(0);
        text->SetPosition(0);
        text->WriteBytes(stored.Bytes());
    }
    return item;
}
