/*
 * Checks that work inside CTransactionScope is kept only after Commit, and that DBLockDocuments
 * excludes other connections. The session acts through the DB functions, while Sql and SqlText
 * play the second connection that sees committed rows and competes for locks.
 */
#include "app/data/DBDocuments.h"
#include "app/data/Sql.h"
#include "support/appdata/AppData.h"

namespace {

int IdleTimeout()
{
    return DBSelectInt("select @@idle_transaction_timeout");
}

} // namespace

TEST(Transaction, IsKeptOnlyWhenCommittedAndMayNotIdleMeanwhile)
{
    CAppData data;
    // The round without a commit goes first, since it expects an empty table and the other one
    // leaves a row.
    for (const bool commit : {false, true}) {
        {
            CTransactionScope transaction(*DBDM);
            DBSetLastDocumentNumber("key", 7);
            EXPECT_EQ(IdleTimeout(), TDBDM::IdleTransactionSeconds);
            if (commit)
                transaction.Commit();
        }
        EXPECT_FALSE(DBDM->TransIsActive());
        EXPECT_EQ(IdleTimeout(), 0);
        EXPECT_EQ(SqlText("select dng_last_number from document_number_generators"), commit ? "7" : "");
    }
}

TEST(Transaction, AKilledConnectionWritesNothingAndCanBeRestored)
{
    CAppData data;
    try {
        CTransactionScope transaction(*DBDM);
        DBSetLastDocumentNumber("before", 1);
        data.KillConnection();
        EXPECT_THROW(DBSetLastDocumentNumber("after", 1), EUnifiedDBException);
        // The failed statement was caught above, so Commit itself has to notice the lost
        // connection and raise.
        transaction.Commit();
        ADD_FAILURE() << "committed";
    } catch (const EUnifiedDBException& error) {
        EXPECT_TRUE(error.IsConnectionLost());
        EXPECT_FALSE(IsDBLockConflict(error));
    }
    EXPECT_FALSE(DBDM->TransIsActive());
    DBReconnect();
    EXPECT_EQ(DBSelectInt("select count(*) from document_number_generators"), 0);
}

TEST(Transaction, TheDocumentLockShutsOthersOutBothWays)
{
    CAppData data;
    // With "nowait" a row locked elsewhere gives an error at once instead of a wait.
    const QString lock = "select sdf_name from sys_defines where sdf_name='DISABLE_DOCUMENT_IMAGES' for update nowait";
    {
        CTransactionScope transaction(*DBDM);
        DBLockDocuments();
        EXPECT_THROW(SqlText(lock), EUnifiedDBException);
    }
    // Now the other connection holds the row until its rollback, and the session's lock wait is
    // set to zero so that DBLockDocuments fails immediately.
    Sql("begin");
    SqlText(lock);
    DBExecute("set innodb_lock_wait_timeout=0");
    try {
        CTransactionScope transaction(*DBDM);
        DBLockDocuments();
        ADD_FAILURE() << "locked twice";
    } catch (const EUnifiedDBException& error) {
        EXPECT_TRUE(IsDBLockConflict(error));
    }
    Sql("rollback");
}

TEST(Transaction, TheDocumentLockNeedsItsRow)
{
    CAppData data;
    Sql("delete from sys_defines");
    CTransactionScope transaction(*DBDM);
    // Without the row there is nothing to lock, so the call must raise and not go on unlocked.
    EXPECT_TRUE(MessageRaisedBy(DBLockDocuments).contains("DISABLE_DOCUMENT_IMAGES"));
}
