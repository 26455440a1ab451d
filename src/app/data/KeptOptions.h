#pragma once

#include <QString>
#include <optional>

/// Operators' options that could not reach the database because the link to it was down, kept on this computer until
/// they can. Each is kept for its owner, a text that names one operator in one database, and only the user of this
/// computer may read them.
namespace KeptOptions {

QString Folder();
/// In place of what the owner had kept. Raises when the file cannot be written.
void Keep(const QString& owner, const QString& options);
std::optional<QString> Find(const QString& owner);
void Forget(const QString& owner);

} // namespace KeptOptions
