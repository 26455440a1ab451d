#pragma once

#include <QStringList>

/// An outgoing message. Addresses are "Name <address>" or bare; blank recipients and empty paths are passed over.
struct CMailMessage {
    QString From;
    QString ReplyTo;
    QStringList Recipients;
    QString Subject;
    QString PlainText;
    QString HtmlText;
    QStringList Attachments;
    QString HeaderCharSet = "UTF-8";
};

/// A message as it travels. It is built once, so that every server gets the same bytes.
struct CMimeMessage {
    QString Sender;
    QStringList Recipients;
    QByteArray Bytes;
};

/// Raises for a bad address or an attachment that cannot be read. `mailer` may be empty.
CMimeMessage BuildMimeMessage(const CMailMessage& message, const QString& mailer);
