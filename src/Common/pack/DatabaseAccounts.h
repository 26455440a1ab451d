#pragma once

#include <QString>
#include <optional>

/// A database account that all operators share. The pack's dbaccounts.ini has a section for each, with the keys
/// Name and Password; the password is scrambled with the key that CPathsIni::AccountKey gives.
struct CDatabaseAccount {
    QString Name;
    QString Password;
};

/// Nothing when the pack has no such account or one of its values is empty; raises when the pack is damaged.
std::optional<CDatabaseAccount> ReadDatabaseAccount(const QString& packFile, const QString& section,
                                                    const QString& key);
/// Adds the account to an existing pack, or replaces the one of that name.
void WriteDatabaseAccount(const QString& packFile, const QString& section, const CDatabaseAccount& account,
                          const QString& key);
