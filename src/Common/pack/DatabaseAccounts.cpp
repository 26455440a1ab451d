#include "Common/pack/DatabaseAccounts.h"

#include "Common/options/OptionsStores.h"
#include "Common/pack/DataPack.h"
#include "Common/pack/PackedDir.h"
#include "Common/text/StoredPassword.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/StringList.h"

namespace {

constexpr char AccountsEntry[] = "dbaccounts.ini";

void LoadAccounts(const QString& packFile, TCustomOptions& accounts)
{
    TStringList names;
    TPackedDir(packFile).GetFileNames(names);
    if (names.IndexOf(QString(AccountsEntry)) >= 0)
        accounts.LoadFromText(DecodeTextFile(ReadPackEntry(packFile, AccountsEntry)));
}

} // namespace

std::optional<CDatabaseAccount> ReadDatabaseAccount(const QString& packFile, const QString& section, const QString& key)
{
    TOptionsMemory accounts;
    LoadAccounts(packFile, accounts);
    const QByteArray stored = accounts.ReadString(section, "Password", {}).toUtf8();
    const CDatabaseAccount account{accounts.ReadString(section, "Name", {}),
                                   QString::fromUtf8(DecryptStoredPassword(stored, key.toUtf8()))};
    if (section.isEmpty() || account.Name.isEmpty() || account.Password.isEmpty())
        return std::nullopt;
    return account;
}

void WriteDatabaseAccount(const QString& packFile, const QString& section, const CDatabaseAccount& account,
                          const QString& key)
{
    TOptionsMemory accounts;
    LoadAccounts(packFile, accounts);
    accounts.WriteString(section, "Name", account.Name);
    accounts.WriteString(section, "Password", EncryptStoredPassword(account.Password.toUtf8(), key.toUtf8()));
    ReplacePackEntry(packFile, AccountsEntry, 0, accounts.SaveToText().toUtf8());
}
