/*
 * Drives the reference cards and their choosers for the tests, and stages a save on one cluster
 * node that clashes with a save through another. The expectation helpers queue an answer in
 * Dialogs, so a test calls them before the click that opens the chooser. The rival holds a lock on
 * one connection, while its thread watches through a second and writes through a third. The thread
 * ends by rolling the blocker back, which lets the card's own statement go on.
 */
#include "ReferenceFixture.h"

#include "platform/mysql/DBQuery.h"
#include "support/database/TestServer.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QThread>
#include <QTreeWidget>

namespace {

std::unique_ptr<TDBConnection> ConnectToNode(int node)
{
    auto connection = std::make_unique<TDBConnection>(CTestServer::Instance().Params(TestDatabaseName));
    connection->Params.Port = CTestServer::Instance().GetNodePort(node);
    connection->Open();
    return connection;
}

/// Whether the transaction of that connection waits for a lock.
bool WaitsForLock(TDBConnection& node, std::int64_t connectionId)
{
    TDBQuery query(node, QString("select trx_id from information_schema.innodb_trx where trx_mysql_thread_id=%1 and "
                                 "trx_state='LOCK WAIT'")
                             .arg(connectionId));
    query.Open();
    return !query.GetEof();
}

} // namespace

CRivalOnAnotherNode::CRivalOnAnotherNode(const QString& blocking, const QString& rivalling) : FBlocker(ConnectToNode(0))
{
    FBlocker->StartTransaction();
    FBlocker->ExecSQL(blocking);
    // The lock is already held when the thread starts, so a save begun after construction cannot
    // slip past it. The card's connection id is read here, in the test's thread, and the text is
    // copied, as the thread outlives the constructor's arguments.
    FThread = std::thread([this, card = DBDM->MainDatabase.GetConnectionId(), rivalling] { Rival(card, rivalling); });
}

CRivalOnAnotherNode::~CRivalOnAnotherNode()
{
    // Joins before the members go: Rival still uses FBlocker, and destroying a joinable
    // std::thread ends the program.
    Clashed();
}

bool CRivalOnAnotherNode::Clashed()
{
    // The check lets the destructor call this again after the test has. The flag is final once the
    // join is done.
    if (FThread.joinable())
        FThread.join();
    return FClashed;
}

void CRivalOnAnotherNode::Rival(std::int64_t card, const QString& rivalling)
{
    try {
        // Bounds the wait to thirty seconds. When it runs out, nothing is written and FClashed
        // stays false.
        const QDeadlineTimer deadline(30'000);
        const auto watcher = ConnectToNode(0);
        const auto rival = ConnectToNode(1);
        // The server renews what it tells of transactions only when nobody has asked for a tenth of a second.
        while (!WaitsForLock(*watcher, card) && !deadline.hasExpired())
            QThread::msleep(200);
        if (!deadline.hasExpired()) {
            // Committed, it comes before the card's transaction in the cluster's order, whatever the card does next.
            rival->ExecSQL(rivalling);
            FClashed = true;
        }
    } catch (const std::exception& error) {
        fprintf(stderr, "rival: %s\n", error.what());
    }
    // Reached after a success, a timeout and a caught error alike. Otherwise the card's statement
    // would go on waiting for the lock.
    FBlocker->Rollback();
}
void CReferenceTest::ExpectFirmChoice(const QString& shortName)
{
    Dialogs.Expect("SelectOwnedFirmForm", [shortName](QDialog& chooser) {
        auto* tree = Find<QTreeWidget>(&chooser, "TreeView");
        tree->setCurrentItem(tree->findItems(shortName, Qt::MatchContains | Qt::MatchRecursive).value(0));
        Press(tree, Qt::Key_Return, Qt::ControlModifier);
    });
}

void CReferenceTest::ExpectUserChoice(const QString& search)
{
    Dialogs.Expect("SelectUserForm", [search](QDialog& chooser) {
        Enter(chooser, "EditStr", search);
        Press(&chooser, Qt::Key_Return);
        Press(&chooser, Qt::Key_Return, Qt::ControlModifier);
    });
}

void CReferenceTest::ExpectRefusal(QDialog& card, const QString& message, const QString& focused)
{
    // Counting shows that exactly one message came: 2 before the click must be 3 after it.
    const qsizetype before = Dialogs.Messages.size();
    Dialogs.ExpectMessage(message);
    ClickButton(card, "BtnOk");
    EXPECT_EQ(Dialogs.Messages.size(), before + 1) << message;
    EXPECT_TRUE(card.isVisible()) << message;
    EXPECT_TRUE(focused.isEmpty() || HasFocus(Find(&card, focused))) << message;
}

QString TextOf(const QWidget& form, const QString& control)
{
    const QWidget* found = Find(&form, control);
    // A combo box has no "text" property; what it shows is its "currentText".
    return found->property(qobject_cast<const QComboBox*>(found) ? "currentText" : "text").toString();
}

void Enter(QWidget& form, const QString& control, const QString& text)
{
    Retype(Find(&form, control), text);
}

bool IsShown(const QWidget& form, const QString& control)
{
    return Find(&form, control)->isVisibleTo(&form);
}

QString Listed(const QWidget& form, const QString& field)
{
    const TDataSet* rows = form.findChild<TDBGridExt*>()->GetActiveDataSet();
    return rows ? FieldTexts(*rows, field) : QString();
}

QString SqlList(const QString& query)
{
    return SqlRows(query).join(',');
}
