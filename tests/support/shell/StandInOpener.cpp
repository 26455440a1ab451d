/*
 * Points PATH at a temporary folder and, once Answer is called, keeps a shell script there that
 * appends its first argument to a notes file, which Opened reads back.
 */
#include "support/shell/StandInOpener.h"

#include "support/input/Input.h"
#include "support/main/Testing.h"

#include <QFile>

namespace {

constexpr auto OpenerName = "/xdg-open", NotesName = "/opened";

} // namespace

CStandInOpener::CStandInOpener() : FPath(qgetenv("PATH"))
{
    qputenv("PATH", FFolder.path().toUtf8());
}

CStandInOpener::~CStandInOpener()
{
    qputenv("PATH", FPath);
}

void CStandInOpener::Answer(int exitCode)
{
    const QString opener = FFolder.path() + OpenerName;
    const QByteArray notes = (FFolder.path() + NotesName).toUtf8();
    // The script works without the real search path: the shell has an absolute path and printf is
    // built in.
    WriteFileBytes(opener,
                   "#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" + notes + "'\nexit " + QByteArray::number(exitCode) + "\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList CStandInOpener::Opened() const
{
    const QString notes = FFolder.path() + NotesName;
    if (!QFile::exists(notes))
        return {};
    QStringList targets = QString::fromUtf8(ReadFileBytes(notes)).split('\n');
    // Each note ends in a line break, so "a\nb\n" splits into "a", "b" and an empty rest.
    targets.removeLast();
    return targets;
}

bool CStandInOpener::WaitForOpened(qsizetype count) const
{
    return WaitUntil([&] { return Opened().size() >= count; });
}
