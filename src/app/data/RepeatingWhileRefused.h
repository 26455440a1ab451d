#pragma once

#include <functional>

/// Runs a function that holds a transaction, and runs it again after a short pause while the server refuses it for a
/// deadlock (which on a cluster is also a clash with another node's commit) or for a lock that it waited for too long,
/// for up to a minute in all: a lock is waited for no longer than what is left of it. The pauses keep the windows
/// painted (ServerWait.h), and one that the operator gives up raises the refusal. Such a transaction was rolled back,
/// so running it again stores nothing twice; and it makes its own tests once more, such as that of a record changed
/// meanwhile. The last refusal is raised.
void RepeatingWhileRefused(const std::function<void()>& transaction);
