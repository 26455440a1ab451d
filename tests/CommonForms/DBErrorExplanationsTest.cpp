/*
 * Checks the explanation that an operator gets for a database error. The first test builds
 * exceptions by hand, since there the answer depends on the number and the server kind. The second
 * needs a live database: it makes a real transaction fail, by idling or by a killed connection,
 * and checks that similar losses are told apart.
 */
#include "CommonForms/DBErrorExplanations.h"
#include "app/data/DBDocuments.h"
#include "app/data/Login.h"
#include "platform/mysql/UnifiedDBException.h"
#include "support/appdata/AppData.h"

#include <QThread>
#include <optional>

namespace {

/// The idle transaction's own words.
const QString IdleEnded = "залишався незавершеним довше, ніж дозволяє сервер";

TEST(DBErrorExplanations, FollowTheMeaningOfANumberOnTheServerThatGaveIt)
{
    const struct {
        int Code;
        TServerKind Server;
        const char* Explained; ///< a part of the explanation; null for none of its own
    } cases[] = {
        {4031, TServerKind::MySQL, "бо програмою довго не користувалися"},
        {4031, TServerKind::MariaDB, "посилається на тригер, якого в базі даних немає"},
        {4031, TServerKind::Unknown, nullptr},
        {2006, TServerKind::MariaDB, "його перезапустили"},
        {2006, TServerKind::MySQL, "його перезапустили"},
    };
    // 4031 means different things on MySQL and MariaDB, so with an unknown server no explanation
    // is given; 2006 reads the same on both.
    for (const auto& [code, server, explained] : cases) {
        const QString explanation = ExplainDBError(EUnifiedDBException(code, "server's words", "select 1", server));
        if (explained)
            EXPECT_TRUE(explanation.contains(explained)) << code << " " << int(server) << ": " << explanation;
        else
            EXPECT_EQ(explanation, "") << code << " " << int(server);
    }
}

/// What a statement of a transaction raises once `action` has been done in it.
EUnifiedDBException FailureInTransaction(const std::function<void()>& action)
{
    try {
        // The first write gives the transaction something to lose, and the second is the statement
        // that meets the failure. The scope is left before the handler returns the error.
        CTransactionScope transaction(*DBDM);
        DBSetLastDocumentNumber("key", 1);
        action();
        DBSetLastDocumentNumber("key", 2);
        transaction.Commit();
    } catch (const EUnifiedDBException& error) {
        return error;
    }
    // Code 0 makes the callers' check for a lost connection fail if nothing was raised.
    return {0, "nothing raised"};
}

TEST(DBErrorExplanations, TellATransactionThatTheServerEndedForStandingIdleByWhatHappened)
{
    CAppData data;
    const EUnifiedDBException ended =
        FailureInTransaction([] { QThread::msleep((TDBDM::IdleTransactionSeconds + 2) * 1000); });
    EXPECT_TRUE(ended.IsConnectionLost()) << ended.GetErrorCode();
    const QString explanation = ExplainDBError(ended);
    EXPECT_TRUE(explanation.contains(IdleEnded) && explanation.contains("нічого з нього не збережено"))
        << explanation.toStdString();
    // The lost link must be restored before the count, and zero rows prove that the first write
    // was not kept.
    DBReconnect();
    EXPECT_EQ(SqlInt("select count(*) from document_number_generators"), 0);

    // Broken at once, the same number tells of a link that broke.
    const EUnifiedDBException broken = FailureInTransaction([&] { data.KillConnection(); });
    EXPECT_TRUE(broken.IsConnectionLost()) << broken.GetErrorCode();
    EXPECT_FALSE(ExplainDBError(broken).contains(IdleEnded));
}

} // namespace
