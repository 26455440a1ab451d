#include "app/documents/list/DocumentQuery.h"

#include "Common/text/SqlLike.h"
#include "app/data/Constants.h"
#include "app/data/DataModule.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/data/Sql.h"

#include <QLocale>

namespace {

const QString Active = QString::number(DB_DC_STATE_ACTIVE);

/// The pattern once for each party column of the list, with the column as %1 and the side as %2.
QString PartyColumns(const char* pattern, int side)
{
    QString columns;
    for (const char* column : {"cust_name", "cust_address", "cust_phone", "cust_email"})
        columns += QString(pattern).arg(column, QString::number(side));
    return columns;
}

/// One subquery for each column and contract.
const char* const PartySubqueries =
    "(select GROUP_CONCAT(%1 ORDER BY cust_index, cust_id ASC SEPARATOR '; ') from "
    "customers where cust_dc_id=d1.dc_id and cust_side=%2 group by cust_dc_id) as %1%2,";

/// Over the parties joined once as `cc`: the same texts, since the parties of other sides are nulls that the join
/// leaves out, in the same order.
const char* const GroupedPartyColumns = "GROUP_CONCAT(if(cc.cust_side=%2, cc.%1, null) ORDER BY cc.cust_index, "
                                        "cc.cust_id ASC SEPARATOR '; ') as %1%2,";

/// The columns that the grouped form takes from its inner query as they are.
const char* const GroupedPartyNames = "%1%2,";

const QString ContractColumns = "d1.dc_id,d1.dc_number,d1.dc_date,d1.dc_date_finish_curr,d1.dc_term_curr,of_shortname,";

QString ResultColumns(const char* partyColumns)
{
    return ContractColumns + PartyColumns(partyColumns, DB_CUST_SIDE_CUSTOMER) +
           PartyColumns(partyColumns, DB_CUST_SIDE_THIRD) +
           "d1.dc_price_curr,u_name,wk_name,d1.dc_state,d1.dc_of_id_curr,"
           "if(ord_id is null,'', trim(concat(ifnull(ord_person_post,''), ' ', ifnull(ord_person_name,''), "
           "if(ifnull(ord_authorization,'')='','',concat(', на підставі ',ord_authorization))))) as ordr,"
           "if(dc_date_finish_curr>curdate() and dc_state=" +
           Active +
           ",datediff(dc_date_finish_curr,curdate()),null) days_left,"
           "(select count(*) from documents as d2 where d2.dc_dc_id_main=d1.dc_id ) cnt_addition,dc_comment";
}

/// The inner query joins the parties once and groups by contract; the outer one, named like the contracts' table,
/// computes the signer's text and the rest from the plain columns. A temporary table of the grouping would make the
/// signer's long text a large object, so the outer query, which groups nothing, keeps its type.
QString GroupedSelect(const QString& from, const QString& conditions)
{
    const QString inner = "select " + ContractColumns + PartyColumns(GroupedPartyColumns, DB_CUST_SIDE_CUSTOMER) +
                          PartyColumns(GroupedPartyColumns, DB_CUST_SIDE_THIRD) +
                          "d1.dc_price_curr,u_name,wk_name,d1.dc_state,d1.dc_of_id_curr,ord_id,ord_person_post,"
                          "ord_person_name,ord_authorization,dc_comment" +
                          from + " left join customers cc on cc.cust_dc_id=d1.dc_id" + conditions +
                          " group by d1.dc_id";
    return "select " + ResultColumns(GroupedPartyNames) + " from (" + inner + ") as d1";
}

/// The grouped form names columns that it does not group by, which that mode refuses; and the administrator's extra
/// columns may not be grouped at all.
TPartyColumns ChooseParties(TPartyColumns wanted, const QString& extraColumns)
{
    if (wanted == TPartyColumns::Subqueries || !extraColumns.isEmpty())
        return TPartyColumns::Subqueries;
    const auto mode = DBSelect("select @@session.sql_mode");
    const bool strictGrouping =
        mode->GetField(0)->GetAsString().split(u',').contains("ONLY_FULL_GROUP_BY", Qt::CaseInsensitive);
    return strictGrouping ? TPartyColumns::Subqueries : TPartyColumns::Grouped;
}

QString StateCondition(int state)
{
    if (state == ProjectOrActiveStates)
        return QString(" and dc_state in(%1,%2)").arg(DB_DC_STATE_PROJECT).arg(DB_DC_STATE_ACTIVE);
    if (state < 0)
        return QString(" and dc_state not in(%1)").arg(DB_DC_STATE_DELETED);
    return QString(" and dc_state=%1").arg(state);
}

/// Compares the column with those of the two parameters that are not null.
QString RangeCondition(const QString& column, const CSqlParam& from, const CSqlParam& to, const QString& orElse = {})
{
    if (from.Data.IsNull() && to.Data.IsNull())
        return {};
    const QString test = to.Data.IsNull()     ? QString(">=:%1").arg(from.Name)
                         : from.Data.IsNull() ? QString("<=:%1").arg(to.Name)
                                              : QString(" between :%1 and :%2").arg(from.Name, to.Name);
    return " and (" + column + test + orElse + ")";
}

/// On the decimal text: 19.99 times 100 is just below 1999.
double CutToHundredths(double price)
{
    const QString text = QString::number(price, 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? price : text.left(point + 3).toDouble();
}

QString Like(const QString& expression)
{
    return expression + " like :text escape '" + QChar(SqlLikeEscape) + "' ";
}

/// A value of the contract's latest active agreement among those that `source` and `condition` leave.
QString OfLatestAgreement(const QString& value, const QString& source, const QString& condition = {})
{
    return "(select " + value + " from " + source + " where d2.dc_dc_id_main=d1.dc_id" + condition +
           " and d2.dc_state=" + Active + " order by dc_date desc, dc_id desc limit 0,1 ) ";
}

/// As an operator writes it.
QString PriceText(const QString& column)
{
    return "replace(replace(format(" + column + ",2),',',''),'.','" + FormatSettings().DecimalSeparator + "')";
}

QString TextCondition()
{
    QStringList tests;
    for (const char* column : {"dc_comment", "dc_number", "u_name", "ord_person_full", "ord_person_name",
                               "ord_person_post", "ord_authorization"})
        tests += Like(column);
    for (const char* column :
         {"cust_name", "cust_address", "cust_code", "cust_passport", "date_format(cust_passport_date,'%d.%m.%Y')",
          "cust_passport_authority", "cust_code_tax", "cust_tax_payer", "cust_authorization", "cust_person_full",
          "cust_person_name", "cust_person_post", "cust_bank_account", "cust_bank_name", "cust_bank_code", "cust_phone",
          "cust_email", "cust_contact", "cust_mail_address"})
        tests += "exists (select * from customers c where c.cust_dc_id=d1.dc_id and " + Like(column) + ") ";
    for (const QString column : {"of_name", "of_shortname", "of_address", "of_edrpou", "of_code_tax", "of_tax_payer",
                                 "of_phone", "of_email", "dc_of_bank_account", "dc_of_bank_name", "dc_of_bank_code"}) {
        tests += Like(column);
        tests += Like(OfLatestAgreement((column.startsWith("of_") ? "o2." : "d2.") + column,
                                        "documents d2 join owned_firms o2 on o2.of_id=d2.dc_of_id"));
    }
    tests += Like(PriceText("dc_price"));
    tests += Like(OfLatestAgreement(PriceText("d2.dc_price"), "documents d2", " and d2.dc_price is not null"));
    tests += "exists(select * from document_ext_params where dep_dc_id=dc_id and " + Like("dep_param_value") + ") ";
    tests += "exists(select * from edocs join edoc_ext_params on edep_ed_id=ed_id where ed_dc_id=dc_id and " +
             Like("edep_param_value") + ") ";
    return " and (" + tests.join(" or ") + ")";
}

} // namespace

std::unique_ptr<TDBQuery> CreateDocumentQuery(const CDocumentFilter& filter, const QString& extraColumns,
                                              TPartyColumns parties)
{
    parties = ChooseParties(parties, extraColumns);
    const CSqlParam executor{"of_id", filter.ExecutorId};
    const CSqlParam price1{"price1", CutToHundredths(filter.PriceBegin)};
    const CSqlParam price2{"price2", CutToHundredths(filter.PriceEnd)};
    const CSqlParam dt1{"dt1", filter.Start.Begin}, dt2{"dt2", filter.Start.End};
    const CSqlParam dt3{"dt3", filter.Stop.Begin}, dt4{"dt4", filter.Stop.End};
    const CSqlParam text{"text", QString('%' + EscapeSqlLikePattern(filter.Text, true) + '%')};

    QString conditions = " where dc_kind=" + QString::number(DB_DC_KIND_DOGOVOR);
    conditions += " and dc_of_id_curr in(" + OwnedFirmFilterSql(filter.WithBranches) + ") ";
    if (!IS_DB_NULL(filter.WorkKindId))
        conditions += " and dc_wk_id=" + QString::number(filter.WorkKindId);
    conditions += StateCondition(filter.State);
    conditions += RangeCondition("dc_price_curr", price1, price2);
    conditions += RangeCondition("dc_date", dt1, dt2, " or dc_date is null");
    conditions += RangeCondition("dc_date_finish_curr", dt3, dt4, " or dc_date_finish is null");
    if (!filter.Text.isEmpty())
        conditions += TextCondition();

    // The line break ends a comment that the extra columns may close with.
    const QString from =
        "\nfrom documents as d1 join owned_firms on of_id=d1.dc_of_id_curr join users on u_id=d1.dc_u_id "
        "left join work_kinds on wk_id=d1.dc_wk_id left join orders on ord_id=d1.dc_ord_id";
    const QString sql = parties == TPartyColumns::Grouped
                            ? GroupedSelect(from, conditions)
                            : "select " + ResultColumns(PartySubqueries) + extraColumns + from + conditions;
    auto query = DBDM->CreateQuery(sql + " order by dc_date, dc_number, dc_id");
    for (const CSqlParam& value : {executor, price1, price2, dt1, dt2, dt3, dt4, text}) {
        if (TParam* param = query->FindParam(value.Name))
            param->SetValue(value.Data);
    }
    return query;
}
