#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;

/// Shows the hourglass and, once the work has taken a while, a window that counts its pages and can cancel it.
class CReportProgress {
public:
    /// `total` is 0 when it is not known. Without `show` nothing ever appears.
    CReportProgress(QString activity, bool show, int total = 0);
    ~CReportProgress();

    /// Cheap enough for any loop. Raises `EAbort` when the operator has cancelled.
    void Step(int page);

private:
    const QString FActivity;
    const bool FShow;
    const int FTotal;
    QElapsedTimer FClock;
    qint64 FNextUpdate;
    std::unique_ptr<QProgressDialog> FDialog;
};
