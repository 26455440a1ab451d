/*
 * Runs mail servers as child processes and talks to them through files: a constructor prepares the
 * server's temporary folder and starts the program, and the later queries read what the server has
 * left there. A certificate has to exist before the server that uses it, because its paths go into
 * the arguments or the configuration, and to outlive it, because its folder goes with it.
 */
#include "support/mail/MailServers.h"

#include "platform/net/CurlHandle.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>

namespace {

/// Mailboxes lie on the disk under their plain names and keep messages byte for byte, so a test can look at them.
constexpr const char* DovecotConfiguration = R"(
base_dir = %1/run
state_dir = %1/run
log_path = /dev/stderr
listen = 127.0.0.1
protocols = imap
default_login_user = %2
default_internal_user = %2
default_internal_group = %3
first_valid_uid = 1
ssl = required
ssl_cert = <%4
ssl_key = <%5
mail_location = maildir:%1/mail:LAYOUT=fs:UTF-8
mail_save_crlf = yes
namespace inbox {
  inbox = yes
  mailbox "%6" {
    auto = create
  }
}
passdb {
  driver = passwd-file
  args = %1/passwords
}
userdb {
  driver = static
  args = uid=%2 gid=%3 home=%1/mail
}
service anvil {
  chroot =
}
service imap-login {
  chroot =
  inet_listener imap {
    port = 0
  }
  inet_listener imaps {
    port = %7
  }
}
)";

} // namespace

CTrustedCertificate::CTrustedCertificate(const QString& host)
{
    // The host is repeated as a subject alternative name because TLS clients match against that
    // rather than the common name. The key gets no passphrase, so a server can load it unattended.
    OutputOf("openssl",
             {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
              "-subj", "/CN=" + host, "-addext", "subjectAltName=DNS:" + host, "-keyout", Key, "-out", Certificate});
    // A self-signed certificate is its own issuer, so the same file serves as the list of
    // authorities.
    OverrideTrustedAuthorities(Certificate);
}

CTrustedCertificate::~CTrustedCertificate()
{
    OverrideTrustedAuthorities({});
}

CSmtpServer::CSmtpServer(const CTrustedCertificate* tls, int port) : CServerProcess(port)
{
    // UTF-8 mode makes Python decode its arguments alike under any locale; the password is
    // Cyrillic.
    QStringList arguments{
        "-X",     "utf8",      SourcePath("tests/support/mail/smtp_server.py"), QString::number(Port), Folder.path(),
        MailUser, MailPassword};
    // These come last, so the script gets four arguments without TLS and six with it.
    if (tls)
        arguments << tls->Certificate << tls->Key;
    Start("/usr/bin/python3", arguments);
}

void CSmtpServer::RefuseOnce(const QString& command) const
{
    // The file holds one command, so a second call replaces one still lying there.
    WriteFileBytes(Folder.filePath("refuse"), command.toLatin1());
}

int CSmtpServer::MessageCount() const
{
    // The ".envelope" files beside the messages are not counted.
    return static_cast<int>(QDir(Folder.path()).entryList({"*.eml"}).size());
}

CReceivedMail CSmtpServer::Message(int index) const
{
    // The index is the file name itself: 3 reads "3.eml" and "3.envelope".
    const QString stem = Folder.filePath(QString::number(index));
    const QJsonDocument parsed = QJsonDocument::fromJson(
        OutputOf("/usr/bin/python3", {SourcePath("tests/support/mail/describe_message.py"), stem + ".eml"}));
    EXPECT_EQ(parsed["defects"].toVariant().toStringList(), QStringList());

    CReceivedMail mail;
    mail.Bytes = ReadFileBytes(stem + ".eml");
    // "a\nb\nc" becomes sender a with recipients b and c.
    mail.Envelope = QString(ReadFileBytes(stem + ".envelope")).split('\n');
    mail.Layout = parsed["layout"].toString();
    mail.PlainText = parsed["plain"].toString();
    mail.HtmlText = parsed["html"].toString();
    for (const QString& name : parsed["headers"].toObject().keys())
        mail.Headers[name] = parsed["headers"][name].toString();
    // JSON strings cannot carry arbitrary bytes, so file contents arrive as Base64.
    for (const QString& name : parsed["files"].toObject().keys())
        mail.Files[name] = QByteArray::fromBase64(parsed["files"][name].toString().toLatin1());
    return mail;
}

bool CSmtpServer::SawLogin() const
{
    return QFile::exists(Folder.filePath("logins"));
}

CImapServer::CImapServer(const CTrustedCertificate& tls, const QString& mailbox) : FMailbox(mailbox)
{
    // Dovecot refuses to handle mail as root, and the user it takes instead has to reach its folder.
    const QStringList self = geteuid() == 0 ? QStringList{"nobody"} : QStringList();
    // Without a name, `id` reports the user that runs the tests.
    const QString user = OutputOf("id", QStringList{"-un"} + self).trimmed();
    const QString group = OutputOf("id", QStringList{"-gn"} + self).trimmed();
    QDir().mkdir(Folder.filePath("mail"));
    OutputOf("chown", {user, Folder.filePath("mail")});
    // QTemporaryDir opens its folder to the owner alone; without the search permission another
    // user could not get through to "mail".
    OutputOf("chmod", {"a+x", Folder.path(), QDir::tempPath()});

    WriteFileBytes(Folder.filePath("passwords"), (MailUser + ":{PLAIN}" + MailPassword + '\n').toUtf8());
    // One call with all seven values replaces the markers in a single pass, so a "%1" inside a
    // path or mailbox name would stay as it is.
    WriteFileBytes(Folder.filePath("dovecot.conf"),
                   QString(DovecotConfiguration)
                       .arg(Folder.path(), user, group, tls.Certificate, tls.Key, mailbox, QString::number(Port))
                       .toUtf8());
    // -F keeps Dovecot in the foreground; if it detached, the process id held for stopping it
    // would be that of a process already gone.
    Start("/usr/sbin/dovecot", {"-F", "-c", Folder.filePath("dovecot.conf")});
}

QByteArrayList CImapServer::SeenMessages() const
{
    QByteArrayList messages;
    // Maildir keeps flags in the file name after ":2,", and S means seen: "17.host:2,S" matches,
    // "17.host:2," does not.
    for (const QFileInfo& file : QDir(Folder.filePath("mail/" + FMailbox + "/cur")).entryInfoList({"*:2,S"}))
        messages += ReadFileBytes(file.filePath());
    return messages;
}
