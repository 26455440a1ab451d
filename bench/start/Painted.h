#pragma once

#include <QApplication>
#include <cstdio>
#include <cstdlib>

/// Says "painted" once the paint event being delivered has been drawn, and ends the program at once, so that the
/// timing stops at the first painted window and not at the end of an orderly exit.
inline void ReportPaintedAndExit()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            std::puts("painted");
            std::fflush(stdout);
            std::_Exit(EXIT_SUCCESS);
        },
        Qt::QueuedConnection);
}
