/*
 * Builds data packs, stores shared database accounts in them and prints password digests, one
 * command per call. main chooses the command by its name and number of arguments and turns
 * exceptions into a message on the standard error. The exit code is 0 when done, 1 after a failure
 * and 2 when the arguments fit no command.
 */
#include "Common/ApplicationVersion.h"
#include "Common/PathsIni.h"
#include "Common/digests/Crc.h"
#include "Common/pack/DataPack.h"
#include "Common/pack/DatabaseAccounts.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Numbers.h"

#include <QFileInfo>
#include <iostream>

namespace {

constexpr char Usage[] = R"(Usage:
  morvek-pack create PACK NAME[:TAG]=FILE...
      Writes a data pack for this version of the program.
  morvek-pack add-account PACK ACCOUNT LOGIN
      Adds or replaces a shared database account. The password is read from the standard input and scrambled
      with AccountKey of section [Connection] of the paths.ini beside the pack.
  morvek-pack digest
      Reads an operator's password from the standard input and prints what users.u_password holds for it.
)";

CPackEntry EntryFrom(const QString& argument)
{
    // Refuses a missing "=" as well as an empty name before it.
    if (argument.indexOf(u'=') < 1)
        throw Exception("Expected NAME[:TAG]=FILE, not " + argument);
    // Only the first "=" separates, so "help:7=a=b.txt" gives the name "help", the tag 7 and the
    // file "a=b.txt". Without a colon the tag is 0.
    const QString name = argument.section(u'=', 0, 0);
    const int tag = name.contains(u':') ? StrToInt(name.section(u':', 1)) : 0;
    return {name.section(u':', 0, 0), tag, LoadFile(argument.section(u'=', 1))};
}

void Create(const QString& pack, const QStringList& sources)
{
    // All sources are loaded before the pack is written, so an exception from one of them leaves
    // an existing pack as it was.
    std::vector<CPackEntry> entries;
    for (const QString& source : sources)
        entries.push_back(EntryFrom(source));
    WritePack(pack, g_ApplicationVersion.GetVersionNumber(), entries);
}

/// Not from an argument, which every user of the machine could see.
QString ReadPassword()
{
    std::string password;
    // Takes one line without its line break; with no input the password is empty.
    std::getline(std::cin, password);
    return QString::fromStdString(password);
}

void AddAccount(const QString& pack, const QString& account, const QString& login)
{
    // The key is looked up first, so a missing one is reported before the password is read.
    const QString key = CPathsIni(QFileInfo(pack).absolutePath()).AccountKey();
    if (key.isEmpty())
        throw Exception("Set AccountKey in section [Connection] of the paths.ini beside " + pack);
    const QString password = ReadPassword();
    if (account.isEmpty() || login.isEmpty() || password.isEmpty())
        throw Exception("The account, the login and the password must not be empty");
    WriteDatabaseAccount(pack, account, {login, password}, key);
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments(argv + 1, argv + argc);
    try {
        // At least one source is required; a pack name alone leads to the usage text.
        if (arguments.size() >= 3 && arguments[0] == u"create") {
            Create(arguments[1], arguments.sliced(2));
        } else if (arguments.size() == 4 && arguments[0] == u"add-account") {
            AddAccount(arguments[1], arguments[2], arguments[3]);
        } else if (arguments == QStringList{"digest"}) {
            std::cout << PasswordDigest(ReadPassword()).toStdString() << '\n';
        } else {
            std::cerr << Usage;
            return 2;
        }
        return 0;
    } catch (const std::exception& error) {
        // An exception without a text of its own is reported as a damaged pack.
        std::cerr << "morvek-pack: " << (*error.what() ? error.what() : "the pack is damaged") << '\n';
        return 1;
    }
}
