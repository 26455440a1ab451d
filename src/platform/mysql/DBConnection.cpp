#include "platform/mysql/DBConnection.h"

#include "platform/mysql/ResultStore.h"
#include "platform/mysql/StatementThread.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"

#include <QCoreApplication>
#include <QThread>
#include <cstring>
#include <errmsg.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// The number that clients use for it; the connector's headers lack the name.
constexpr int NoResultSetError = 2053;
constexpr int StreamPieceSize = 256 * 1024;
constexpr unsigned long LargestPacket = 1024 * 1024 * 1024;
/// How long a look at whether the server answers others may take.
constexpr unsigned ProbeSeconds = 2;

void SetOptions(MYSQL* handle, const CConnectionParams& params)
{
    const unsigned timeout = params.ConnectTimeoutSeconds;
    // Without this the connector takes "localhost" for the machine's default socket and ignores the port.
    const unsigned protocol = params.Socket.isEmpty() ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
    const unsigned sendLocalFiles = 0;
    const my_bool reconnect = false;
    const size_t packetSize = LargestPacket;
    MariaDB().options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    MariaDB().options(handle, MYSQL_OPT_PROTOCOL, &protocol);
    MariaDB().options(handle, MYSQL_OPT_LOCAL_INFILE, &sendLocalFiles);
    MariaDB().options(handle, MYSQL_OPT_RECONNECT, &reconnect);
    MariaDB().options(handle, MYSQL_OPT_MAX_ALLOWED_PACKET, &packetSize);
    MariaDB().options(handle, MYSQL_SET_CHARSET_NAME, "utf8");
}

bool Connect(MYSQL* handle, const CConnectionParams& params)
{
    const bool viaSocket = !params.Socket.isEmpty();
    return MariaDB().real_connect(handle, viaSocket ? "localhost" : params.Server.toUtf8().constData(),
                                  params.UserName.toUtf8().constData(), params.Password.toUtf8().constData(),
                                  params.Database.isEmpty() ? nullptr : params.Database.toUtf8().constData(),
                                  params.Port, viaSocket ? params.Socket.toUtf8().constData() : nullptr,
                                  CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS);
}

/// A link being made: it belongs to the call that makes it, which a wait given up leaves to end by itself.
struct CPendingLink {
    explicit CPendingLink(MYSQL* handle) : Handle(handle) {}
    CPendingLink(const CPendingLink&) = delete;
    CPendingLink& operator=(const CPendingLink&) = delete;
    MYSQL* Handle = nullptr;
    ~CPendingLink()
    {
        if (Handle)
            MariaDB().close(Handle);
    }
};

/// Whether a new link to the server can be made at once: a server that does so is not silent, whatever a statement
/// of another link waits for.
bool ServerAnswers(const CConnectionParams& params)
{
    CPendingLink link{MariaDB().init(nullptr)};
    if (!link.Handle)
        return false;
    SetOptions(link.Handle, params);
    MariaDB().options(link.Handle, MYSQL_OPT_CONNECT_TIMEOUT, &ProbeSeconds);
    MariaDB().options(link.Handle, MYSQL_OPT_READ_TIMEOUT, &ProbeSeconds);
    MariaDB().options(link.Handle, MYSQL_OPT_WRITE_TIMEOUT, &ProbeSeconds);
    return Connect(link.Handle, params);
}

/// A link that dies without a reset, as when a cable is pulled, would otherwise hold the program in a read for as long
/// as the outage lasts. The system probes a link that has been quiet for a while, and drops it once its probes, or
/// data that the program sent, have gone unanswered for `seconds`. A link that cannot be watched is used as it is.
void WatchForSilence(MYSQL* handle, int seconds)
{
    constexpr int probes = 3;
    const int interval = std::max(1, seconds / 5);
    const int idle = std::max(1, seconds - probes * interval);
    const unsigned unacknowledgedMs = seconds * 1000u;
    const int on = 1;
    const int socket = MariaDB().get_socket(handle);
    setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    // Also ends the probing at that time, whatever their count.
    setsockopt(socket, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacknowledgedMs, sizeof unacknowledgedMs);
}

/// The server has closed its end of the link, or the link has failed, before anything more was sent.
bool PeerHasClosed(int socket)
{
    pollfd watch{.fd = socket, .events = POLLIN | POLLRDHUP, .revents = 0};
    return poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

/// False when the connector fails.
bool SendStream(MYSQL_STMT* statement, unsigned parameter, TStream& stream)
{
    QByteArray piece(StreamPieceSize, Qt::Uninitialized);
    stream.SetPosition(0);
    while (const int64_t size = stream.Read(piece.data(), piece.size())) {
        if (MariaDB().stmt_send_long_data(statement, parameter, piece.constData(), size))
            return false;
    }
    return true;
}

bool RunWithStreams(MYSQL_STMT* statement, const QByteArray& text, const std::vector<TStream*>& streams)
{
    if (MariaDB().stmt_prepare(statement, text.constData(), text.size()))
        return false;
    // A stream without bytes sends no piece, and the value bound here stands.
    char nothing = 0;
    MYSQL_BIND emptyValue{};
    emptyValue.buffer_type = MYSQL_TYPE_LONG_BLOB;
    emptyValue.buffer = &nothing;
    if (MariaDB().stmt_param_count(statement) != streams.size())
        DatabaseError(TranslateMessage("Parameter '%1' has no value").arg(u'?'));
    std::vector<MYSQL_BIND> values(streams.size(), emptyValue);
    if (MariaDB().stmt_bind_param(statement, values.data()))
        return false;
    for (unsigned i = 0; i < streams.size(); ++i) {
        if (!SendStream(statement, i, *streams[i]))
            return false;
    }
    return MariaDB().stmt_execute(statement) == 0;
}

} // namespace

TDBConnection::TDBConnection() = default;

TDBConnection::TDBConnection(CConnectionParams params) : Params(std::move(params)) {}

TDBConnection::~TDBConnection()
{
    Close();
}

void TDBConnection::Open()
{
    RefuseWhileBusy({});
    Close();
    FLinkGivenUp = false;
    const auto link = std::make_shared<CPendingLink>(MariaDB().init(nullptr));
    if (!link->Handle)
        throw std::bad_alloc();
    SetOptions(link->Handle, Params);
    Talk(
        [link, params = Params] {
            if (!Connect(link->Handle, params))
                throw EUnifiedDBException(MariaDB().error_number(link->Handle), MariaDB().error(link->Handle), {});
        },
        false);
    FHandle = std::exchange(link->Handle, nullptr);
    CScopeExit undo([this] { Close(); });
    const char* version = MariaDB().get_server_info(FHandle);
    FServerKind = version && strstr(version, "MariaDB") ? TServerKind::MariaDB : TServerKind::MySQL;
    if (Params.Socket.isEmpty() && Params.SilentLinkSeconds > 0)
        WatchForSilence(FHandle, Params.SilentLinkSeconds);
    // Texts that the server computes must be comparable with the tables' texts.
    ExecSQL("set names utf8 collate utf8_unicode_ci");
    // Parameters are told from quoted texts by the usual rule for backslashes, so the server must follow it too.
    ExecSQL("set sql_mode=trim(both ',' from replace(concat(',',@@sql_mode,','),',NO_BACKSLASH_ESCAPES,',','))");
    undo.Dismiss();
}

void TDBConnection::Close()
{
    FInTransaction = false;
    if (FBusy) {
        // The link is in use on the connection's thread; it is let go once the statement finds it broken.
        if (FBusySocket >= 0)
            shutdown(FBusySocket, SHUT_RDWR);
        return;
    }
    DropLink();
}

void TDBConnection::DropLink()
{
    if (FHandle)
        MariaDB().close(std::exchange(FHandle, nullptr));
}

bool TDBConnection::Ping()
{
    if (!FHandle || FBusy)
        return GetConnected();
    bool alive = false;
    try {
        Talk([&] { alive = MariaDB().ping(FHandle) == 0; });
    } catch (const EUnifiedDBException&) {
    }
    if (!alive)
        DropLink();
    NoteAnswer();
    return GetConnected();
}

std::int64_t TDBConnection::GetConnectionId() const
{
    return FHandle ? MariaDB().thread_id(FHandle) : 0;
}

void TDBConnection::StartTransaction(int idleLimitSeconds)
{
    if (FInTransaction && GetConnected())
        DatabaseError(TranslateMessage("A transaction is already active"));
    ExecSQL("start transaction");
    FInTransaction = true;
    FIdleLimitSeconds = idleLimitSeconds;
}

void TDBConnection::Commit()
{
    if (!FInTransaction)
        DatabaseError(TranslateMessage("No transaction is active"));
    ExecSQL("commit");
    FInTransaction = false;
}

void TDBConnection::Rollback()
{
    if (!std::exchange(FInTransaction, false) || !FHandle || FBusy)
        return;
    bool rolledBack = false;
    try {
        Talk([&] { rolledBack = MariaDB().rollback(FHandle) == 0; });
    } catch (const EUnifiedDBException&) {
    }
    // Should the statement fail, ending the link makes the server roll back.
    if (!rolledBack)
        DropLink();
}

std::int64_t TDBConnection::ExecSQL(const QString& sql)
{
    return Execute(sql.toUtf8(), sql);
}

std::int64_t TDBConnection::Execute(const QByteArray& statement, const QString& sql)
{
    const CScopeExit answered([this] { NoteAnswer(); });
    NoteIdleTransaction();
    std::int64_t rows = 0;
    Talk([&] {
        Send(statement, sql);
        MariaDB().free_result(StoreResult(sql));
        rows = std::int64_t(MariaDB().affected_rows(FHandle));
        FLastInsertId = MariaDB().insert_id(FHandle);
        SkipFurtherResults(sql);
    });
    return rows;
}

std::int64_t TDBConnection::ExecuteWithStreams(const QByteArray& statement, const std::vector<TStream*>& streams,
                                               const QString& sql)
{
    const CScopeExit answered([this] { NoteAnswer(); });
    Handle(sql);
    NoteIdleTransaction();
    std::int64_t rows = 0;
    Talk([&] {
        std::unique_ptr<MYSQL_STMT, my_bool (*)(MYSQL_STMT*)> prepared(MariaDB().stmt_init(FHandle),
                                                                       MariaDB().stmt_close);
        if (!prepared)
            throw std::bad_alloc();
        if (RunWithStreams(prepared.get(), statement, streams)) {
            FLastInsertId = MariaDB().stmt_insert_id(prepared.get());
            rows = MariaDB().stmt_affected_rows(prepared.get());
            return;
        }
        // A failure to send is recorded on the link only.
        const EUnifiedDBException error =
            MariaDB().stmt_errno(prepared.get())
                ? EUnifiedDBException(MariaDB().stmt_errno(prepared.get()), MariaDB().stmt_error(prepared.get()), sql)
                : LastError(sql);
        prepared.reset();
        Raise(error);
    });
    return rows;
}

std::unique_ptr<CRowStore> TDBConnection::Select(const QByteArray& statement, const QString& sql,
                                                 TFieldDefs& definitions)
{
    const CScopeExit answered([this] { NoteAnswer(); });
    NoteIdleTransaction();
    std::unique_ptr<CRowStore> store;
    Talk([&] {
        Send(statement, sql);
        if (MariaDB().field_count(FHandle) == 0) {
            SkipFurtherResults(sql);
            throw EUnifiedDBException(NoResultSetError, TranslateMessage("The statement returns no rows"), sql);
        }
        // The rows are taken as they arrive, into the store's own memory: the connector would otherwise gather them
        // all into a chain of its own first, which the store would have to walk.
        MYSQL_RES* result = MariaDB().use_result(FHandle);
        if (!result)
            Raise(LastError(sql));
        auto rows = std::make_unique<CResultStore>(result, definitions);
        // The rows stop at the end of the result or where the server or the link failed; a failure leaves no rows
        // shown.
        if (MariaDB().error_number(FHandle))
            Raise(LastError(sql));
        SkipFurtherResults(sql);
        store = std::move(rows);
    });
    return store;
}

QByteArray TDBConnection::Quote(const QByteArray& bytes)
{
    QByteArray quoted(2 * bytes.size() + 2, Qt::Uninitialized);
    quoted[0] = '\'';
    quoted.truncate(1 + MariaDB().real_escape_string(Handle(), quoted.data() + 1, bytes.constData(), bytes.size()));
    return quoted + '\'';
}

void TDBConnection::Talk(const std::function<void()>& work, bool interruptible)
{
    IServerWaitHost* const host = GetServerWaitHost();
    const QCoreApplication* const application = QCoreApplication::instance();
    // A link found lost is let go here, on the main thread, which may look at it while the statement waits.
    try {
        if (!host || !application || QThread::currentThread() != application->thread() || (interruptible && !FHandle)) {
            work();
            return;
        }
        TalkOnThread(work, interruptible, *host);
    } catch (const EUnifiedDBException& error) {
        FLinkGivenUp = FLinkGivenUp || error.IsWaitGivenUp();
        if (error.IsConnectionLost())
            DropLink();
        throw;
    }
}

void TDBConnection::TalkOnThread(const std::function<void()>& work, bool interruptible, IServerWaitHost& host)
{
    RefuseWhileBusy({});
    if (!FThread || FThread->IsAbandoned())
        FThread = std::make_shared<CStatementThread>();
    CStatementThread::CCall call{.Work = work, .Interrupt = {}, .ServerAnswersOthers = {}};
    if (interruptible) {
        // The link is broken through a descriptor of its own: the connector closes its descriptor on the connection's
        // thread when it finds the link broken, and the number may be another file's by the time the link is broken
        // from here.
        FBusySocket = dup(MariaDB().get_socket(Handle()));
        if (FBusySocket < 0)
            throw EUnifiedDBException(CR_OUT_OF_MEMORY, TranslateMessage("No descriptor is left for the link"), {});
        call.Interrupt = [socket = FBusySocket] { shutdown(socket, SHUT_RDWR); };
    }
    FBusy = true;
    const CScopeExit notBusy([this] {
        FBusy = false;
        if (FBusySocket >= 0)
            close(std::exchange(FBusySocket, -1));
    });
    if (CMayWaitForOtherOperator::IsActive())
        call.ServerAnswersOthers = [params = Params] { return ServerAnswers(params); };
    FThread->Run(std::move(call), host);
}

void TDBConnection::RefuseWhileBusy(const QString& sql) const
{
    // Its answer would be read as the waiting statement's, or the other way round.
    if (FBusy)
        throw EUnifiedDBException(CR_COMMANDS_OUT_OF_SYNC,
                                  TranslateMessage("The connection is busy with another statement"), sql);
}

st_mysql* TDBConnection::Handle(const QString& sql) const
{
    if (!FHandle && FLinkGivenUp)
        throw CStatementThread::GivenUp(CR_SERVER_GONE_ERROR, sql);
    if (!FHandle)
        throw EUnifiedDBException(CR_SERVER_GONE_ERROR, TranslateMessage("There is no connection to the database"),
                                  sql);
    return FHandle;
}

void TDBConnection::Send(const QByteArray& statement, const QString& sql)
{
    if (MariaDB().real_query(Handle(sql), statement.constData(), statement.size()))
        Raise(LastError(sql));
}

st_mysql_res* TDBConnection::StoreResult(const QString& sql)
{
    if (MariaDB().field_count(FHandle) == 0)
        return nullptr;
    MYSQL_RES* result = MariaDB().store_result(FHandle);
    if (!result)
        Raise(LastError(sql));
    return result;
}

void TDBConnection::SkipFurtherResults(const QString& sql)
{
    // A stored procedure answers with several results, and the link is busy until all are read.
    while (MariaDB().more_results(FHandle)) {
        if (MariaDB().next_result(FHandle) > 0)
            Raise(LastError(sql));
        MariaDB().free_result(StoreResult(sql));
    }
}

EUnifiedDBException TDBConnection::LastError(const QString& sql) const
{
    return EUnifiedDBException(MariaDB().error_number(FHandle), MariaDB().error(FHandle), sql);
}

void TDBConnection::Raise(const EUnifiedDBException& error)
{
    // Some numbers mean one thing on one server and another on the other.
    EUnifiedDBException raised = FLinkGivenUp && error.IsConnectionLost()
                                     ? CStatementThread::GivenUp(error.GetErrorCode(), error.GetSQL())
                                     : error;
    raised.FServer = FServerKind;
    // Talk() lets the link go.
    if (raised.IsConnectionLost())
        raised.FIdleTransactionEnded = FIdleTransactionEnded;
    throw raised;
}

void TDBConnection::NoteIdleTransaction()
{
    // A statement refused while another waits leaves what the waiting one may raise alone.
    if (FBusy)
        return;
    FIdleTransactionEnded = FInTransaction && FIdleLimitSeconds > 0 && FHandle &&
                            std::chrono::steady_clock::now() - FLastAnswer >= std::chrono::seconds(FIdleLimitSeconds) &&
                            PeerHasClosed(MariaDB().get_socket(FHandle));
}
