#pragma once

#include <QUrl>

/// The address that a hyperlink's target means: one starting "www." or "ftp." gets its scheme.
QUrl LinkToUrl(const QString& target);
/// Hands the address to the desktop, never to a shell. False when nothing opens it.
bool OpenLink(const QString& target);
