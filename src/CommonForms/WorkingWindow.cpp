/*
 * Asks Qt for the active modal widget, then for the active window, and only when there is neither
 * compares the visible top-level windows by area.
 */
#include "CommonForms/WorkingWindow.h"

#include <QApplication>
#include <QWidget>

QWidget* WorkingWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* largest = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Pop-ups and tool tips are top-level too, but have other window types.
        const bool isCandidate =
            window->isVisible() && (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog);
        if (isCandidate && (!largest || window->width() * window->height() > largest->width() * largest->height()))
            largest = window;
    }
    return largest;
}
