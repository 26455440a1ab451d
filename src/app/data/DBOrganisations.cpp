/*
 * Loads and saves organisations, bank accounts, operators and signers. Single records go through
 * the generic record functions, while SQL is spelled out where rows are filtered, sorted, joined,
 * linked or deleted. Operators and signers are related many to many through user_orders: the list
 * for either side joins that table, and linking or unlinking changes nothing else.
 */
#include "app/data/DBOrganisations.h"

#include "app/data/Sql.h"

std::vector<CDBOwnedFirm> DBLoadOwnedFirms()
{
    // The id settles the order of organisations that share a short name.
    return DBSelectRecords<CDBOwnedFirm>("select * from owned_firms order by of_shortname, of_id");
}

CDBOwnedFirm DBLoadOwnedFirm(int of_id)
{
    return DBLoadRecord<CDBOwnedFirm>(of_id);
}

int DBSaveOwnedFirm(CDBOwnedFirm& firm)
{
    return DBSaveRecord(firm);
}

std::vector<CDBBankData> DBLoadBankData(int of_id)
{
    return DBSelectRecords<CDBBankData>(
        "select * from bank_data where bd_of_id=:of_id order by bd_bank_code, bd_bank_name, bd_bank_account, bd_id",
        {{"of_id", of_id}});
}

int DBSaveBankData(CDBBankData& account)
{
    return DBSaveRecord(account);
}

void DBDeleteBankData(int bd_id)
{
    DBExecute("delete from bank_data where bd_id=:bd_id", {{"bd_id", bd_id}});
}

CDBUser DBLoadUser(int u_id)
{
    return DBLoadRecord<CDBUser>(u_id);
}

CDBUser DBLoadUserByLogin(const QString& login)
{
    return DBSelectRecord<CDBUser>("select * from users where u_login=:login", {{"login", login}});
}

CDBOrder DBLoadOrder(int ord_id)
{
    return DBLoadRecord<CDBOrder>(ord_id);
}

int DBSaveOrder(CDBOrder& order)
{
    return DBSaveRecord(order);
}

std::vector<CDBUser> DBLoadOrderUsers(int ord_id)
{
    // The join also returns the link's own columns; they do no harm, because a record picks its
    // fields by column name.
    return DBSelectRecords<CDBUser>(
        "select * from user_orders join users on u_id=uo_u_id where uo_ord_id=:ord_id order by u_name",
        {{"ord_id", ord_id}});
}

std::vector<CDBOrder> DBLoadUserOrders(int u_id, int of_id, TDateTime date, bool notCanceledOnly)
{
    // Each condition switches itself off: a null :of_id or :date makes its bracket true, and a
    // false :valid_only makes the last one true. The end date is exclusive: for 10 May, authority
    // that ends on 10 May is left out, while one ending on 11 May or with no end date is kept.
    return DBSelectRecords<CDBOrder>(
        "select * from user_orders join orders on ord_id=uo_ord_id where uo_u_id=:u_id "
        "and (:of_id is null or ord_of_id=:of_id) "
        "and (:date is null or ord_date_finish is null or ord_date_finish>:date) "
        "and not (:valid_only and ord_canceled) order by ord_date, ord_id",
        {{"u_id", u_id}, {"of_id", of_id}, {"date", date}, {"valid_only", notCanceledOnly}});
}

void DBLinkUserOrder(int u_id, int ord_id)
{
    // A link that a save stored already, though its answer was lost, is left as it is.
    DBExecute(
        "insert into user_orders (uo_u_id, uo_ord_id) values(:u_id,:ord_id) on duplicate key update uo_u_id=uo_u_id",
        {{"u_id", u_id}, {"ord_id", ord_id}});
}

void DBUnlinkUserOrder(int u_id, int ord_id)
{
    // Removes just the link; the operator and the signer both remain, and a pair that is not
    // linked deletes no row.
    DBExecute("delete from user_orders where uo_u_id=:u_id and uo_ord_id=:ord_id",
              {{"u_id", u_id}, {"ord_id", ord_id}});
}
