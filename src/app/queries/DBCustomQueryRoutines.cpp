#include "app/queries/DBCustomQueryRoutines.h"

#include "Common/options/OptionsStores.h"
#include "app/data/Records.h"
#include "app/data/Sql.h"
#include "platform/runtime/StringList.h"

namespace {

constexpr QChar LineSeparator = u'\u0402';

QString ReadColumnsText(const CDBCustomQuery& row)
{
    TOptionsMemory options;
    options.LoadFromText("[" + row.cq_name + "]\n" + row.cq_options);
    return "Columns=" + options.ReadString(row.cq_name, "columns", QString());
}

} // namespace

QString CQuerySettings::GetOption(const QString& key) const
{
    return TStringList::FromText(OptionsText).GetValue(key);
}

void DBLoadCustomQueries(std::vector<CQuerySettings>& queries)
{
    queries.clear();
    for (const CDBCustomQuery& row : DBSelectRecords<CDBCustomQuery>("select * from custom_queries order by cq_name"))
        queries.push_back(
            {row.cq_text, row.cq_name, ReadColumnsText(row), row.cq_caption, row.cq_options, row.cq_flags});
}

bool CQuerySettingsCaptionLess(const CQuerySettings& left, const CQuerySettings& right)
{
    return left.Caption < right.Caption;
}

void SplitQueryText(const QString& text, TStringList& lines)
{
    lines = text.split(LineSeparator, Qt::SkipEmptyParts);
}
