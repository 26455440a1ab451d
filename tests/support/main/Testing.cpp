/*
 * Gives tests readable values, file access and a way to run other programs. RunProgram does the
 * running on temporary files, OutputOf adds the demand for exit code 0, and OutputOfPython builds
 * on that. Failed expectations are recorded without stopping the test, so callers go on with
 * whatever was returned.
 */
#include "support/main/Testing.h"

#include "support/main/ChildProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <netinet/in.h>
#include <unistd.h>

extern const char* const SourceFolder;

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text << '"';
}

// Escapes the bytes and cuts them short, but gives the full size: 5000 bytes show as the first
// 2000 and "(5000 bytes)".
void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.left(2000).toStdString()) << " (" << bytes.size() << " bytes)";
}

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

QString SourcePath(const QString& relative)
{
    return QString::fromUtf8(SourceFolder) + '/' + relative;
}

QString BuiltPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + '/' + name;
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << path;
}

CProgramResult RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    // After this the child's alarm kills it, and the exit code becomes -1.
    constexpr unsigned patienceSeconds = 300;
    // Files rather than pipes: a program can write any amount without blocking while nobody reads.
    QTemporaryFile given, output, errors;
    EXPECT_TRUE(given.open() && output.open() && errors.open());
    given.write(input);
    // The child shares this descriptor's offset. Seeking writes out the buffered input and goes
    // back to the start; otherwise the child would begin reading at the end.
    given.seek(0);
    const int exitCode =
        WaitForChild(StartChild(program, arguments, given.handle(), output.handle(), errors.handle(), patienceSeconds));
    // Opened anew by name, so reading starts at the beginning, not where the child stopped
    // writing.
    return {exitCode, ReadFileBytes(output.fileName()), ReadFileBytes(errors.fileName())};
}

QByteArray OutputOf(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    const CProgramResult result = RunProgram(program, arguments, input);
    EXPECT_EQ(result.ExitCode, 0) << program << ": " << result.Errors.constData();
    return result.Output;
}

QByteArray OutputOfPython(const QString& script, const QStringList& arguments, const QByteArray& input)
{
    // What follows the script after -c reaches it as sys.argv[1] onwards.
    return OutputOf("/usr/bin/python3", QStringList{"-X", "utf8", "-c", script} + arguments, input);
}

int FreePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system to pick a free one; getsockname then tells which.
    // Closing the probe releases it for the server.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}
