/*
 * Keeps a busy cursor for the object's lifetime and lets the working loop drive the window, since
 * `Step` creates it, handles events and raises `EAbort`. Nothing shows for the first 1000 ms, and
 * later updates are at least 100 ms apart.
 */
#include "platform/report/engine/Progress.h"

#include "platform/runtime/Exception.h"

#include <QProgressDialog>

namespace {

constexpr int Delay = 1000, Interval = 100; // milliseconds

} // namespace

CReportProgress::CReportProgress(QString activity, bool show, int total)
    : FActivity(std::move(activity)), FShow(show), FTotal(total), FNextUpdate(Delay)
{
    FClock.start();
    if (FShow)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

CReportProgress::~CReportProgress()
{
    if (FShow)
        QGuiApplication::restoreOverrideCursor();
}

void CReportProgress::Step(int page)
{
    if (!FShow || FClock.elapsed() < FNextUpdate)
        return;
    if (!FDialog) {
        FDialog = std::make_unique<QProgressDialog>(QString(), TranslateMessage("Cancel"), 0, FTotal,
                                                    QApplication::activeWindow());
        FDialog->setObjectName("ReportProgress");
        FDialog->setWindowTitle(FActivity);
        FDialog->setWindowModality(Qt::ApplicationModal);
        FDialog->setMinimumWidth(320);
        // Otherwise the dialog would reset and hide itself on reaching its total.
        FDialog->setAutoReset(false);
        FDialog->show();
    }
    FDialog->setLabelText(TranslateMessage("Page %1").arg(std::max(page, 1)));
    if (FTotal > 0)
        FDialog->setValue(page);
    QCoreApplication::processEvents();
    if (FDialog->wasCanceled())
        throw EAbort();
    // Measured after the events, so the time spent on them does not use up the interval.
    FNextUpdate = FClock.elapsed() + Interval;
}
