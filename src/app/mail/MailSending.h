#pragma once

#include <QStringList>
#include <functional>

struct CMailTexts {
    QString Subject, PlainText, HtmlText;
};

/// Whether the mail settings in force name an SMTP server.
bool IsMailServerSet();

/// Sends with the mail settings in force, after a question unless `noConfirmation`. Failures are shown, with an offer
/// to try again, before which `beforeRetry` runs (see `SendMail`); true when the mail has gone.
bool SendWithStoredSettings(const QString& recipients, const CMailTexts& texts, const QStringList& attachments,
                            bool isTestMail, bool noConfirmation, const std::function<void()>& beforeRetry = {});

/// Offers to send the test mail when the last one is over a month old, or with `force`, and records the outcome.
void SendTestMailIfDue(bool force);
