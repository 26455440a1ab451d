#include "Classes/AppHandlerDBError.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "platform/mysql/DBQuery.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "support/appdata/AppData.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"
#include "support/main/ServerProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int WorkstationCount = 6;
constexpr int ContractsEach = 10;
/// The node that goes down. Node 0 stays: the test's own connection and checks use it.
constexpr int KilledNode = 2;
/// Held still for a moment before the kill, so that every commit of the cluster waits at its replication.
constexpr int HeldNode = 1;

QString HAProxyProgram()
{
    const QString onPath = QStandardPaths::findExecutable("haproxy");
    return onPath.isEmpty() ? "/usr/sbin/haproxy" : onPath;
}

template <class Condition>
bool WaitFor(int ms, Condition holds)
{
    for (const QDeadlineTimer deadline(ms); !holds(); QThread::msleep(20)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

/// HAProxy in front of the cluster's nodes as an office would set it up: in TCP mode, it hands each new link to a
/// node that the administrators' check finds synced with the cluster, and cuts the links of a node that it finds
/// down.
class CNodeProxy : public CServerProcess {
public:
    CNodeProxy()
    {
        const CTestServer& server = CTestServer::Instance();
        QString config = QString(R"(global
    external-check
    insecure-fork-wanted
    stats socket %1 mode 600 level user

defaults
    mode tcp
    timeout connect 3s
    timeout client 8h
    timeout server 8h
    timeout check 3s
    retries 3
    option redispatch 1

listen morvek
    bind 127.0.0.1:%2
    balance leastconn
    option external-check
    external-check path "/usr/bin:/bin"
    external-check command %3
    default-server inter 500ms fall 2 rise 2 on-marked-down shutdown-sessions
)")
                             .arg(StatsSocket(), QString::number(Port), SourcePath("tools/galera-check"));
        for (int node = 0; node < server.GetNodeCount(); ++node)
            config += QString("    server node%1 127.0.0.1:%2 check\n").arg(node).arg(server.GetNodePort(node));
        WriteFileBytes(Folder.filePath("haproxy.cfg"), config.toUtf8());
        Start(HAProxyProgram(), {"-db", "-f", Folder.filePath("haproxy.cfg")});
    }

    /// As the proxy sees the node: "UP", "DOWN", or on the way from one to the other, such as "UP 1/2".
    QString NodeState(int node) const
    {
        const QString prefix = "morvek,node" + QString::number(node) + ',';
        for (const QString& line : Ask("show stat\n").split('\n')) {
            if (line.startsWith(prefix))
                return line.split(',').value(17);
        }
        return {};
    }

    bool WaitForState(int node, const QString& state) const
    {
        return WaitFor(30'000, [&] { return NodeState(node) == state; });
    }

    /// The port of the node that the proxy hands a new link to, as that node itself tells it.
    int NodeOfANewLink() const
    {
        return OutputOf("mariadb", {"--no-defaults", "--host=127.0.0.1", "--port=" + QString::number(Port),
                                    "--user=root", "--batch", "--skip-column-names", "--execute=select @@port"})
            .trimmed()
            .toInt();
    }

private:
    QString StatsSocket() const { return Folder.filePath("stats"); }

    /// What the proxy's own socket answers to that command; nothing while it cannot be reached.
    QString Ask(const QByteArray& command) const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(StatsSocket());
        memcpy(address.sun_path, path.constData(), std::min<size_t>(path.size(), sizeof address.sun_path - 1));
        const int link = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QByteArray answer;
        if (connect(link, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            write(link, command.constData(), command.size()) == command.size()) {
            char buffer[4096];
            for (ssize_t got; (got = read(link, buffer, sizeof buffer)) > 0;)
                answer.append(buffer, got);
        }
        close(link);
        return QString::fromUtf8(answer);
    }
};

/// Plays the operator at a workstation: confirms each save, reconnects whenever that is offered, closes what offers
/// nothing else, and notes every message read.
class COperator : public QObject {
public:
    COperator()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // A glance at the screen every few milliseconds, from within each dialog's own event loop.
        connect(&FGlance, &QTimer::timeout, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && dialog->isVisible())
                Answer(*dialog);
        });
        FGlance.start(std::chrono::milliseconds(5));
    }

    QStringList Read;

private:
    void Answer(QDialog& dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            Read << box->text();
            const int wanted = box->text().contains("Продовжувати?") ? IDYES : 0;
            for (QAbstractButton* button : box->buttons()) {
                if (wanted == 0 ? button == static_cast<QAbstractButton*>(box->defaultButton())
                                : button->property("Result").toInt() == wanted)
                    return button->click();
            }
        } else if (dialog.inherits("TDBMessageForm")) {
            const auto* message = dialog.findChild<QLabel*>("MessageLabel");
            Read << "[" + (message ? message->text() : QString()) + "]";
            auto* reconnect = dialog.findChild<QAbstractButton*>("BtnReconnect");
            if (reconnect && !reconnect->isHidden() && FReconnects++ < 100) {
                // Not faster than an operator would: the proxy may not have found the node down yet.
                QThread::msleep(100);
                return reconnect->click();
            }
            if (auto* close = dialog.findChild<QAbstractButton*>("BtnClose"))
                return close->click();
        }
        Read << "[unanswered " + QString(dialog.metaObject()->className()) + "]";
        dialog.reject();
    }

    QTimer FGlance;
    int FReconnects = 0;
};

/// One line a contract, between the ports of the first and the last node: its comment, the saver's last answer and
/// what the operator read.
QByteArray JournalLine(const QString& comment, TSaveAnswer answer, const QStringList& read)
{
    QStringList fields = {comment, QString::number(answer)};
    for (const QString& message : read)
        fields << QString(message).replace('\n', ' ').replace('\t', ' ');
    return fields.join('\t').toUtf8() + '\n';
}

/// The port of the node that the workstation's link has reached, as that node tells it.
QByteArray NodeOfTheLink()
{
    TDBQuery query(DBDM->MainDatabase, "select @@port");
    query.Open();
    return query.GetFields().front()->GetAsString().toUtf8();
}

/// A workstation of its own computer, logged in through the proxy, that saves its contracts one after another as an
/// operator would at the card: pressing OK again while the card stays open. What it was told goes into `journal`.
[[noreturn]] void RunWorkstation(CAppData& data, int index, const QString& folder)
{
    try {
        // Kept saves and options lie in the computer's user folder.
        qputenv("XDG_DATA_HOME", folder.toUtf8());
        TDBDM own;
        data.LogIn("admin");
        COperator clerk;
        CAppHandlerDBError handler({.IsActive = [] { return CurrentUser.IsLoaded(); },
                                    .Reconnect =
                                        [] {
                                            TDBConnection(DBDM->MainDatabase.Params).Open();
                                            DBReconnect();
                                        },
                                    .Connect = [] {},
                                    .Disconnect = [] {}});
        QFile journal(folder + "/journal");
        if (!journal.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            abort();
        // The nodes that the proxy gave the workstation at the start and at the end.
        journal.write(NodeOfTheLink() + '\n');
        for (int contract = 0; contract < ContractsEach; ++contract) {
            CHeadlessCard card(NewContract());
            card.Draft.dbDocument.dc_comment = QString("%1/%2").arg(index).arg(contract);
            TSaveAnswer answer = saStay;
            clerk.Read.clear();
            for (int attempt = 0; answer == saStay && attempt < 30; ++attempt)
                RunGuarded([&] { answer = card.Save(); });
            journal.write(JournalLine(card.Draft.dbDocument.dc_comment, answer, clerk.Read));
        }
        journal.write(NodeOfTheLink() + '\n');
        _exit(0);
    } catch (const std::exception& error) {
        fprintf(stderr, "workstation %d: %s\n", index, error.what());
        abort();
    }
}

/// What a workstation was told of one contract.
struct CToldSave {
    QString Comment;
    int Answer = 0;
    QStringList Read;
};

struct CJournal {
    int FirstNode = 0;
    int LastNode = 0;
    std::vector<CToldSave> Saves;
};

CJournal ReadJournal(const QString& folder)
{
    QStringList lines = QString::fromUtf8(ReadFileBytes(folder + "/journal")).split('\n', Qt::SkipEmptyParts);
    CJournal journal;
    journal.FirstNode = lines.isEmpty() ? 0 : lines.takeFirst().toInt();
    journal.LastNode = lines.size() <= ContractsEach ? 0 : lines.takeLast().toInt();
    for (const QString& line : lines) {
        QStringList fields = line.split('\t');
        journal.Saves.push_back({fields.takeFirst(), fields.takeFirst().toInt(), fields});
    }
    return journal;
}

/// The messages of a save that went as it should, even with a lost answer: any other is a fault.
bool IsExpected(const QString& message)
{
    const QString expected[] = {"Продовжувати?", "Новий договір зареєстровано за номером ",
                                "Попередня спроба запису виявилася успішною", "Попередня спроба запису не вдалася"};
    return message.startsWith('[') ||
           std::ranges::any_of(expected, [&](const QString& e) { return message.contains(e); });
}

/// The workstations' processes; those still at work when the test ends are ended with it.
class CWorkstations {
public:
    CWorkstations() = default;
    CWorkstations(const CWorkstations&) = delete;
    CWorkstations& operator=(const CWorkstations&) = delete;
    ~CWorkstations()
    {
        for (const pid_t child : FChildren) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }

    /// Each on a computer of its own, with that folder.
    void Start(CAppData& data, int count, const QTemporaryDir& computers)
    {
        for (int index = 0; index < count; ++index) {
            const QString folder = computers.filePath(QString::number(index));
            ASSERT_TRUE(QDir().mkpath(folder));
            if (const pid_t child = fork(); child == 0)
                RunWorkstation(data, index, folder);
            else
                FChildren.push_back(child);
        }
    }

    /// False when one is still at work after that time.
    bool Wait(int ms)
    {
        return WaitFor(ms, [&] {
            std::erase_if(FChildren, [](pid_t child) {
                int status = 0;
                if (waitpid(child, &status, WNOHANG) != child)
                    return false;
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a workstation crashed";
                return true;
            });
            return FChildren.empty();
        });
    }

private:
    std::vector<pid_t> FChildren;
};

int CountOnNode(int node, const QString& query)
{
    return CTestServer::Instance().RunSql(query, TestDatabaseName, node).trimmed().toInt();
}

} // namespace

TEST(WorkstationsBehindAProxyOnCluster, GoOnWhenANodeIsKilledAndAreToldTrulyWhatBecameOfEachSave)
{
    CAppData data;
    const CTestServer& server = CTestServer::Instance();
    ASSERT_EQ(server.GetNodeCount(), 3);
    server.RunSql("create user haproxy_check@'127.0.0.1'");
    CNodeProxy proxy;
    for (int node = 0; node < server.GetNodeCount(); ++node)
        ASSERT_TRUE(proxy.WaitForState(node, "UP")) << node << ": " << proxy.NodeState(node);

    // A node that answers on its port while it is not synced gets no new link.
    server.RunSql("set global wsrep_desync=on", {}, HeldNode);
    ASSERT_TRUE(proxy.WaitForState(HeldNode, "DOWN")) << proxy.NodeState(HeldNode);
    for (int link = 0; link < 6; ++link)
        EXPECT_NE(proxy.NodeOfANewLink(), server.GetNodePort(HeldNode));
    server.RunSql("set global wsrep_desync=off", {}, HeldNode);
    ASSERT_TRUE(proxy.WaitForState(HeldNode, "UP")) << proxy.NodeState(HeldNode);

    data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(proxy.Port));
    const QTemporaryDir computers;
    CWorkstations workstations;
    workstations.Start(data, WorkstationCount, computers);

    ASSERT_TRUE(WaitFor(120'000, [] { return SqlInt("select count(*) from documents") >= 2 * WorkstationCount; }));
    // With one node held still the cluster replicates nothing, so the saves on the doomed node wait at their
    // commits: the node then takes the answer to a commit with it.
    server.SignalNode(HeldNode, SIGSTOP);
    const bool committing = WaitFor(5'000, [] {
        return CountOnNode(KilledNode, "select count(*) from information_schema.processlist where info='commit'") > 0;
    });
    server.SignalNode(KilledNode, SIGKILL);
    server.SignalNode(HeldNode, SIGCONT);
    EXPECT_TRUE(committing) << "no save was committing on the node that went down";
    EXPECT_TRUE(proxy.WaitForState(KilledNode, "DOWN")) << proxy.NodeState(KilledNode);
    ASSERT_TRUE(workstations.Wait(300'000)) << "a workstation never finished";
    // The nodes that stayed were never taken for lost, though they waited for the cluster to give the dead one up.
    EXPECT_EQ(proxy.NodeState(0) + ' ' + proxy.NodeState(HeldNode), QString("UP UP"));

    int onKilledNode = 0, settled = 0, told = 0;
    for (int index = 0; index < WorkstationCount; ++index) {
        SCOPED_TRACE("workstation " + std::to_string(index));
        const CJournal journal = ReadJournal(computers.filePath(QString::number(index)));
        EXPECT_EQ(journal.Saves.size(), ContractsEach);
        bool lostLink = false;
        for (const CToldSave& save : journal.Saves) {
            SCOPED_TRACE((save.Comment + ": " + save.Read.join(" | ")).toStdString());
            EXPECT_EQ(save.Answer, saSaved);
            const QString number =
                save.Read.filter("Новий договір зареєстровано за номером ").value(0).section(' ', -1);
            // Stored once, under the number that the operator was given.
            EXPECT_EQ(SqlText("select count(*), max(dc_number) from documents where dc_comment='" + save.Comment + "'"),
                      "1|" + number);
            for (const QString& message : save.Read)
                EXPECT_TRUE(IsExpected(message)) << message;
            lostLink = lostLink || !save.Read.filter(QRegularExpression("^\\[")).isEmpty();
            settled += !save.Read.filter("Попередня спроба запису").isEmpty();
            told += !number.isEmpty();
        }
        // Its link went down with the node, and it went on through the proxy on another.
        const bool onKilled = journal.FirstNode == server.GetNodePort(KilledNode);
        onKilledNode += onKilled;
        EXPECT_EQ(lostLink, onKilled);
        EXPECT_NE(journal.LastNode, server.GetNodePort(KilledNode));
        EXPECT_NE(journal.LastNode, 0);
    }
    EXPECT_EQ(told, WorkstationCount * ContractsEach);
    EXPECT_GE(onKilledNode, 1);
    EXPECT_GE(settled, 1) << "no save lost its answer with the node";

    const QString totals = "select count(*), count(distinct dc_number), "
                           "(select count(*) from action_log where al_action=4) from documents";
    const QString expected = QString("%1|%1|%1").arg(WorkstationCount * ContractsEach);
    EXPECT_EQ(SqlText(totals), expected);
    // The node that stayed up agrees.
    EXPECT_EQ(server.RunSql("set session wsrep_sync_wait=1;\n" + totals, TestDatabaseName, HeldNode)
                  .trimmed()
                  .replace('\t', '|'),
              expected);
}
