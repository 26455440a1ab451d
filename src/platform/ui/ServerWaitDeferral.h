#pragma once

#include <QObject>
#include <functional>

/// Runs the action now or, while the main thread waits for the database server (ServerWaitFlag.h), once it no longer
/// does, unless `context` is destroyed first: the timers, queued calls and notifiers that the wait's event loop runs
/// must not begin anything that could talk to a server that is busy with a statement.
void RunWhenNotWaitingForServer(QObject* context, std::function<void()> action);
