#include "platform/ui/PaintDeferral.h"

#include <QApplication>
#include <QTimer>

namespace {

class CPaintDeferral : public QObject {
public:
    CPaintDeferral(QWidget& window, std::chrono::milliseconds longest) : QObject(&window), FWindow(window)
    {
        FWindow.setUpdatesEnabled(false);
        qApp->installEventFilter(this);
        QTimer::singleShot(longest, this, [this] { Release(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() != &FWindow)
            Release();
        return false;
    }

private:
    void Release()
    {
        if (std::exchange(FReleased, true))
            return;
        qApp->removeEventFilter(this);
        // The window's exposure passed while it could not paint, so an update would wait for the next one; and the
        // other window's painting is not to be interrupted.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FWindow.setUpdatesEnabled(true);
                FWindow.repaint();
                deleteLater();
            },
            Qt::QueuedConnection);
    }

    QWidget& FWindow;
    bool FReleased = false;
};

} // namespace

void PaintAfterAnotherWindow(QWidget& window, std::chrono::milliseconds longest)
{
    new CPaintDeferral(window, longest);
}
