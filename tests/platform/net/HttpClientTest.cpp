/*
 * Runs the HTTP client against a small Python server on loopback to check its time-out, the
 * schemes and proxies it accepts, and its certificate checks. Each test starts its own servers and
 * fetches through one helper, which returns the body or lets the client's exception out for the
 * test to expect.
 */
#include "platform/net/HttpClient.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Stream.h"
#include "support/mail/MailServers.h"
#include "support/main/ServerProcess.h"

#include <QElapsedTimer>
#include <cstdlib>

namespace {

/// Serves on loopback, over TLS with that certificate when one is given.
class CPacingServer : public CServerProcess {
public:
    explicit CPacingServer(const CTrustedCertificate* tls = nullptr)
    {
        QStringList arguments{"-X", "utf8", SourcePath("tests/platform/net/pacing_server.py"), QString::number(Port)};
        if (tls)
            arguments << tls->Certificate << tls->Key;
        Start("/usr/bin/python3", arguments);
    }

    QString Address(const QString& scheme, const QString& host, const QString& path) const
    {
        // Each arg() call fills the lowest places left, so the port becomes %3 and the path %4.
        // The path goes in last, so a percent sign in it is never taken for a place.
        return QString("%1://%2:%3%4").arg(scheme, host).arg(Port).arg(path);
    }
};

QByteArray Fetch(const QString& address, int timeoutMs = 5000, const CProxySettings& proxy = {})
{
    CHttpClient http("test", proxy, timeoutMs);
    TMemoryStream body;
    http.Get(address, body, [](int64_t) {});
    return body.Bytes();
}

} // namespace

TEST(HttpClient, LimitsEachSilenceNotTheWholeTransfer)
{
    const CPacingServer server;
    // Four parts 300 ms apart take longer than the time-out, but no silence does.
    EXPECT_EQ(Fetch(server.Address("http", "127.0.0.1", "/steady"), 500), "partpartpartpart");

    QElapsedTimer waiting;
    waiting.start();
    EXPECT_THROW(Fetch(server.Address("http", "127.0.0.1", "/silent"), 500), ENetworkError);
    // The wait may end 50 ms early but must end well before the helper's default of 5000 ms, which
    // shows that the 500 ms passed in is what counted.
    EXPECT_GE(waiting.elapsed(), 450);
    EXPECT_LT(waiting.elapsed(), 2000);
}

TEST(HttpClient, GoesOnlyOverHttpAndHttpsAndOnlyThroughTheProxyItIsGiven)
{
    const CPacingServer server;
    EXPECT_THROW(Fetch("file:///etc/hostname"), ENetworkError);
    EXPECT_THROW(Fetch(server.Address("ftp", "127.0.0.1", "/")), ENetworkError);

    // A proxy of the environment is not the program's setting; one that is set is used.
    const QString dead = QString("http://127.0.0.1:%1").arg(FreePort());
    // Nothing is expected to answer on the dead port, so a client that heeded these variables
    // would fail the plain fetch below.
    setenv("http_proxy", qPrintable(dead), 1);
    setenv("all_proxy", qPrintable(dead), 1);
    EXPECT_EQ(Fetch(server.Address("http", "127.0.0.1", "/")), "part");
    unsetenv("http_proxy");
    unsetenv("all_proxy");
    EXPECT_THROW(Fetch(server.Address("http", "127.0.0.1", "/"), 5000, {"127.0.0.1", FreePort(), {}, {}}),
                 ESocketError);
}

TEST(HttpClient, VerifiesHttpsWithoutFallingBack)
{
    const CTrustedCertificate stranger;
    const CPacingServer untrusted(&stranger);
    const CTrustedCertificate trusted;
    const CPacingServer server(&trusted);

    EXPECT_EQ(Fetch(server.Address("https", "localhost", "/")), "part");
    EXPECT_THROW(Fetch(untrusted.Address("https", "localhost", "/")), ENetworkError);
    EXPECT_THROW(Fetch(server.Address("https", "127.0.0.1", "/")), ENetworkError)
        << "the name is not the certificate's";
}
