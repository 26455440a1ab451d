#pragma once

#include <QCursor>
#include <QGuiApplication>

/// Shows the hourglass until the scope is left.
class CBusyCursor {
public:
    explicit CBusyCursor(Qt::CursorShape shape = Qt::WaitCursor) { QGuiApplication::setOverrideCursor(shape); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
    ~CBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};
