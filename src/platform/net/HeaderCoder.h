#pragma once

#include <QString>

/// Turns header texts into the bytes of a character set and back.
class TIdHeaderCoder {
public:
    virtual ~TIdHeaderCoder() = default;
    virtual bool CanHandle(const QString& charSet) const = 0;
    virtual QByteArray Encode(const QString& charSet, const QString& text) const = 0;
    virtual QString Decode(const QString& charSet, const QByteArray& bytes) const = 0;
};

/// UTF-8 needs no coder. One that is registered must live until it is unregistered.
void RegisterHeaderCoder(const TIdHeaderCoder* coder);
void UnregisterHeaderCoder(const TIdHeaderCoder* coder);

/// The text as Base64 encoded words on folded lines. Raises when no coder handles the character set.
QByteArray EncodeHeaderWords(const QString& text, const QString& charSet);
