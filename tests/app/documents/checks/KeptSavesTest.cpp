#include "LostConnection.h"

#include "app/documents/saving/UnansweredSaves.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sys/resource.h>

namespace {

/// Files grow no more, as on a full disk, while it lives.
class CFullDisk {
public:
    CFullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &FBefore);
        // Room for a lock file, not for the kept file.
        rlimit full = FBefore;
        full.rlim_cur = 200;
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~CFullDisk() { setrlimit(RLIMIT_FSIZE, &FBefore); }

private:
    rlimit FBefore{};
};

class KeptSaves : public LostConnection {
protected:
    static QString KeptFile() { return PrivateDataFolder() + "/unanswered-saves.json"; }

    /// The kept file with one more save: a copy of the first with those members changed.
    static QByteArray KeptFileWith(const QJsonObject& changes)
    {
        QJsonArray saves = QJsonDocument::fromJson(ReadFileBytes(KeptFile())).array();
        QJsonObject another = saves.at(0).toObject();
        for (auto change = changes.begin(); change != changes.end(); ++change)
            another[change.key()] = change.value();
        saves.append(another);
        return QJsonDocument(saves).toJson();
    }

    /// Copies the test database with every row under another name.
    static void CopyDatabase(const QString& copy)
    {
        const CTestServer& server = CTestServer::Instance();
        QString statements =
            "set foreign_key_checks=0; drop database if exists " + copy + "; create database " + copy + ";";
        for (const QString& table : SqlRows("show tables from " + QString(TestDatabaseName)))
            statements += QString("create table %1.%2 like %3.%2; insert into %1.%2 select * from %3.%2;")
                              .arg(copy, table, TestDatabaseName);
        server.RunSql(statements);
        Sql("grant all on " + copy + ".* to 'morvek'@'%'");
    }

    /// A save lost through the proxy, which stands before the first node, is told at its operator's next login through
    /// the address of each node, the first's own among them.
    void TellALeftoverSaveByEachNode()
    {
        const CTestServer& server = CTestServer::Instance();
        for (int node = 0; node < server.GetNodeCount() && !HasFailure(); ++node) {
            SCOPED_TRACE(node);
            ForgetContracts();
            Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(Proxy.GetPort()));
            Program.LogIn("admin");
            WithNewContract([&](TInfoDocumentForm& card) {
                LoseTheAnswer(card, "BtnDisconnect", [&] { ExpectWarnedMayBeStored(); });
                ClickButton(card, "BtnCancel");
            });
            Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(server.GetNodePort(node)));
            ExpectToldStored(false);
            Program.LogIn("admin");
            ExpectStoredOnce();
            Program.LogOut();
        }
    }

    /// What a second copy of the program, started now, tells admin when logging in to the same database.
    QStringList MessagesOfAnotherCopy()
    {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        const pid_t copy = fork();
        if (copy == 0) {
            close(pipeEnds[0]);
            QStringList told;
            try {
                // It starts with none of this copy's saves in memory.
                Dialogs.ExpectMessage("Програма завершує роботу");
                UnansweredSaves::WarnUnsettledAtExit();
                Dialogs.Messages.clear();
                TDBDM own;
                Program.Data.LogIn("admin");
                UnansweredSaves::SettleLeftovers();
                told = Dialogs.Messages;
            } catch (const std::exception& error) {
                told << error.what();
            }
            const QByteArray text = told.join('\n').toUtf8();
            [[maybe_unused]] const auto written = write(pipeEnds[1], text.data(), text.size());
            _exit(0);
        }
        close(pipeEnds[1]);
        QByteArray text;
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, got);
        close(pipeEnds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(copy, &status, 0), copy);
        return text.isEmpty() ? QStringList() : QString::fromUtf8(text).split('\n');
    }
};

class KeptSavesOnCluster : public KeptSaves {};

} // namespace

TEST_F(KeptSaves, ASaveOfAWorkstationKilledMeanwhileIsToldAtItsOperatorsNextLogin)
{
    KillAWorkstationWhoseAnswerIsLost();
    ExpectToldStored(false);
    Program.LogIn("admin");
}

TEST_F(KeptSaves, ASaveIsKeptInAPrivateFolderOfTheUsersOwnThatOthersCouldEnter)
{
    const QString folder = UserDataFolder() + "/Morvek";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther));
    KillAWorkstationWhoseAnswerIsLost();
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther), 0);
    ExpectToldStored(false);
    Program.LogIn("admin");
}

TEST_F(KeptSaves, ASaveThatCannotBeKeptIsSaidSoAndSettledFromMemory)
{
    const QString folder = UserDataFolder() + "/Morvek";
    QDir(folder).removeRecursively();
    WriteFileBytes(folder, "a file in the folder's place");
    const std::shared_ptr<void> removal(nullptr, [&](void*) { QFile::remove(folder); });
    WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] {
            Dialogs.ExpectMessage("Запам'ятати цей запис до наступного запуску програми не вдалося (\"" + folder +
                                  "\" не є текою)");
        });
        ClickButton(card, "BtnCancel");
    });
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(KeptSaves, AKeptSaveThatAnotherCopyOfTheProgramHasToldIsNotToldAgain)
{
    KillAWorkstationWhoseAnswerIsLost();
    // This copy reads what was kept when anybody logs in, and another copy, at the same computer, tells it to admin.
    Program.LogIn("operator");
    ASSERT_TRUE(QFile::remove(UserDataFolder() + "/Morvek/unanswered-saves.json"));
    Program.LogIn("admin");
    EXPECT_EQ(Dialogs.Messages, QStringList());
}

TEST_F(KeptSaves, ALeftoverSaveIsToldOnlyToTheOperatorWhoMadeIt)
{
    WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] { ExpectWarnedMayBeStored(); });
        ClickButton(card, "BtnCancel");
    });
    // A branch's operator, at the same workstation and in the same database, learns nothing of it: not at login, not
    // at the program's end, not after a new start.
    Program.LogIn("operator");
    Program.End();
    Program.Start("operator");
    Program.LogOut();
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(KeptSaves, ALeftoverSaveIsToldOnlyInTheDatabaseItWentTo)
{
    // A copy under another name, made before the save: it has no such action-log entry, and would call the contract
    // not stored, though it is the same database to the letter.
    const QString copy = "mor_vek_copy";
    CopyDatabase(copy);
    WithNewContract([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnDisconnect", [&] { ExpectWarnedMayBeStored(); });
        ClickButton(card, "BtnCancel");
    });
    Program.Data.SetPathsIniValue("FDConnection0\\DB", "Database", copy);
    Program.LogIn("admin");
    Program.LogOut();
    Program.Data.SetPathsIniValue("FDConnection0\\DB", "Database", TestDatabaseName);
    ExpectToldStored(false);
    Program.LogIn("admin");
    ExpectStoredOnce();
}

TEST_F(KeptSaves, ALeftoverSaveIsToldInItsDatabaseByAnotherAddress)
{
    TellALeftoverSaveByEachNode();
}

TEST_F(KeptSavesOnCluster, ALeftoverSaveIsToldInItsDatabaseThroughAnyNode)
{
    ASSERT_EQ(CTestServer::Instance().GetNodeCount(), 3);
    TellALeftoverSaveByEachNode();
}

TEST_F(KeptSaves, ASaveKeptBeforeDatabasesToldWhoTheyAreIsToldByTheAddressItWentTo)
{
    KillAWorkstationWhoseAnswerIsLost();
    QJsonArray saves = QJsonDocument::fromJson(ReadFileBytes(KeptFile())).array();
    ASSERT_EQ(saves.size(), 1);
    QJsonObject save = saves.at(0).toObject();
    ASSERT_FALSE(save["identity"].toString().isEmpty());
    save.remove("identity");
    save.remove("card");
    saves[0] = save;
    WriteFileBytes(KeptFile(), QJsonDocument(saves).toJson());

    // Another address can tell nothing of its database then.
    Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(CTestServer::Instance().GetPort()));
    Program.LogIn("admin");
    Program.LogOut();
    EXPECT_EQ(Dialogs.Messages, QStringList());
    Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(Proxy.GetPort()));
    ExpectToldStored(false);
    Program.LogIn("admin");
}

TEST_F(KeptSaves, AKeptFileThatDoesNotReadIsSetAsideAndWhatReadsIsTold)
{
    const struct {
        QString Name;
        std::function<QByteArray(const QByteArray&)> Damage;
        int Read;
    } cases[] = {
        {"cut by three bytes", [](const QByteArray& bytes) { return bytes.chopped(3); }, 2},
        {"cut inside the second save", [](const QByteArray& bytes) { return bytes.chopped(60); }, 1},
        {"no save at all", [](const QByteArray&) { return QByteArray("{\"key\": "); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        ForgetContracts();
        KillAWorkstationWhoseAnswerIsLost();
        const QByteArray damaged = c.Damage(KeptFileWith({{"key", "second"}}));
        WriteFileBytes(KeptFile(), damaged);

        Dialogs.ExpectMessage("пошкоджено. Його відкладено як \"" + PrivateDataFolder() + "/unanswered-saves.damaged-");
        for (int told = 0; told < c.Read; ++told)
            ExpectToldStored(false);
        Program.LogIn("admin");
        EXPECT_FALSE(QFile::exists(KeptFile()));
        // Where it lies, as it was.
        const QStringList aside = QDir(PrivateDataFolder()).entryList({"unanswered-saves.damaged-*"});
        ASSERT_EQ(aside.size(), 1);
        const QString path = PrivateDataFolder() + "/" + aside[0];
        EXPECT_EQ(ReadFileBytes(path), damaged);
        const QString told = Dialogs.Messages.filter("пошкоджено").value(0);
        EXPECT_TRUE(told.contains('"' + path + "\"; з нього прочитано записів: " + QString::number(c.Read))) << told;
        QFile::remove(path);
        Dialogs.Messages.clear();
    }
}

TEST_F(KeptSaves, ASaveWhoseEntryCannotBeTakenOutOfTheFileIsSaidToBeToldAgain)
{
    KillAWorkstationWhoseAnswerIsLost();
    // Another operator's save stays, so that the file has to be written anew, which a full disk refuses.
    WriteFileBytes(KeptFile(), KeptFileWith({{"key", "another's"}, {"operator", 2}}));
    ExpectToldStored(false);
    Dialogs.ExpectMessage("Забути цей запис програмі не вдалося (");
    {
        const CFullDisk full;
        Program.LogIn("admin");
    }
    EXPECT_TRUE(ReadFileBytes(KeptFile()).contains("another's"));
}

TEST_F(KeptSaves, ASaveThatALiveCopysOpenCardOwnsIsToldOnlyByThatCopy)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
        LoseTheAnswer(card, "BtnClose");
        ASSERT_TRUE(QFile::exists(KeptFile()));
        // Another copy of the program under the same operator logs in to the same database meanwhile.
        EXPECT_EQ(MessagesOfAnotherCopy(), QStringList());
        Reconnect(card);
        Dialogs.ExpectMessage("Зміни, внесені після неї, не збережено");
        Dialogs.ExpectMessage("Новий договір зареєстровано за номером " + StoredNumber());
        ClickButton(card, "BtnOk");
    });
    EXPECT_FALSE(QFile::exists(KeptFile()));
    // A copy that has gone, however, leaves its saves to the others.
    ForgetContracts();
    KillAWorkstationWhoseAnswerIsLost();
    ExpectToldStored(false);
    Program.LogIn("admin");
}
