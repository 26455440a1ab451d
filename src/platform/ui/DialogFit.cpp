#include "platform/ui/DialogFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <algorithm>

int TitleBarHeight(const QWidget& window)
{
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

QRect DesktopBelowTitleBar(const QWidget& window)
{
    return window.screen()->availableVirtualGeometry().adjusted(0, TitleBarHeight(window), 0, 0);
}

namespace {

void FitOnDesktop(QWidget& dialog)
{
    const QRect desktop = DesktopBelowTitleBar(dialog);
    const QSize size = dialog.size().boundedTo(desktop.size()).expandedTo(dialog.minimumSize());
    if (size == dialog.size())
        return;
    QRect bounds(dialog.pos(), size);
    bounds.moveLeft(
        std::clamp(bounds.left(), desktop.left(), std::max(desktop.left(), desktop.right() - size.width())));
    bounds.moveTop(std::clamp(bounds.top(), desktop.top(), std::max(desktop.top(), desktop.bottom() - size.height())));
    dialog.setGeometry(bounds);
}

class CDialogFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* dialog = qobject_cast<QDialog*>(receiver);
        if (dialog && dialog->isWindow() && dialog->windowState() == Qt::WindowNoState &&
            !dialog->inherits("TBaseForm"))
            FitOnDesktop(*dialog);
        return false;
    }
};

} // namespace

void KeepStandardDialogsOnScreen()
{
    static QPointer<CDialogFit> fit;
    if (fit)
        return;
    fit = new CDialogFit(qApp);
    qApp->installEventFilter(fit);
}
