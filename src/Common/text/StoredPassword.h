#pragma once

#include <QByteArray>

/// The "~1" form keeps a password from a casual reader of a settings file. It is no protection from anyone who has
/// the key.
QByteArray EncryptStoredPassword(const QByteArray& password, const QByteArray& key);
/// A text without "~" is the password itself unless `requireScrambled`; an unknown form raises.
QByteArray DecryptStoredPassword(const QByteArray& stored, const QByteArray& key, bool requireScrambled = false);
