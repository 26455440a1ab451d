#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

/// What every test needs: readable failures, paths, files and other programs.

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const QString& text);

/// A path in the checkout, such as "db/schema.sql".
QString SourcePath(const QString& relative);
/// A path in the folder of the built programs.
QString BuiltPath(const QString& name);

/// Both fail the test when the file cannot be read or written.
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

struct CProgramResult {
    int ExitCode = -1; ///< -1 when the program did not start, crashed or hung
    QByteArray Output;
    QByteArray Errors;
};

CProgramResult RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});
/// The program's output; any exit code but 0 fails the test.
QByteArray OutputOf(const QString& program, const QStringList& arguments, const QByteArray& input = {});
/// Runs a script with the interpreter that sees Debian's modules.
QByteArray OutputOfPython(const QString& script, const QStringList& arguments = {}, const QByteArray& input = {});

/// A loopback port on which nothing listens at this moment.
int FreePort();

/// The message of the exception that `action` raises; "<nothing raised>" when it returns.
template <class Action>
QString MessageRaisedBy(Action&& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return "<nothing raised>";
}
