#pragma once

#include <QString>

/// The "~1" form keeps a password from a casual reader of a settings file. It is no protection from anyone who has
/// the key.
QByteArray EncryptStoredPassword(const QByteArray& password, const QByteArray& key);
/// A text without "~" is the password itself unless `requireScrambled`; an unknown form raises.
QByteArray DecryptStoredPassword(const QByteArray& stored, const QByteArray& key, bool requireScrambled = false);

/// The same for a typed password, which is stored as Windows-1251. One with other characters raises, since it would
/// come back altered.
QString ScramblePassword(const QString& password, const QString& key);
QString UnscramblePassword(const QString& stored, const QString& key);
