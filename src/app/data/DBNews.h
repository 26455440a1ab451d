#pragma once

#include "app/data/Records.h"

class TStream;

/// Newest first: each item's `nl_id`, and 1 when the operator has read it, else 0.
std::vector<std::pair<int, int>> DBLoadNewsList(int u_id);
int DBCountUnreadNews(int u_id);
/// Does nothing for a null id, or an item that is marked already or gone.
void DBMarkNewsRead(int nl_id, int u_id);
/// When the item is found, its RTF replaces the contents of the stream, which is left at the end.
CDBNewsItem DBLoadNewsItem(int nl_id, TStream* text = nullptr);
