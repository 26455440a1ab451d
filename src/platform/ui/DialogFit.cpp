#include "platform/ui/DialogFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

int TitleBarHeight(const QWidget& window)
{
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

namespace {

QMargins KnownFrame(const QWidget& window)
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

bool IsFramedLike(const QWidget& window, const QWidget& other)
{
    const Qt::WindowType type = other.windowType();
    return &other != &window && other.isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
           !other.windowFlags().testFlag(Qt::FramelessWindowHint) && !KnownFrame(other).isNull();
}

} // namespace

QMargins ExpectedFrame(const QWidget& window)
{
    if (const QMargins frame = KnownFrame(window); !frame.isNull())
        return frame;
    // The window manager frames the windows of a program alike; the owner's frame is the likeliest.
    for (const QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner->isWindow() && IsFramedLike(window, *owner))
            return KnownFrame(*owner);
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (IsFramedLike(window, *other))
            return KnownFrame(*other);
    }
    return {0, TitleBarHeight(window), 0, 0};
}

QRect RoomForClientArea(const QWidget& window)
{
    return window.screen()->availableVirtualGeometry() - ExpectedFrame(window);
}

namespace {

void FitOnDesktop(QWidget& dialog)
{
    const QRect desktop = RoomForClientArea(dialog);
    QRect bounds = dialog.geometry();
    bounds.setSize(bounds.size().boundedTo(desktop.size()).expandedTo(dialog.minimumSize()));
    // One that nobody placed is centred by Qt, within the screen.
    if (bounds.size() == dialog.size() && !dialog.testAttribute(Qt::WA_Moved))
        return;
    // The lower limit wins, so that the title bar of a dialog larger than the desktop stays in reach.
    bounds.moveLeft(std::max(desktop.left(), std::min(bounds.left(), desktop.right() + 1 - bounds.width())));
    bounds.moveTop(std::max(desktop.top(), std::min(bounds.top(), desktop.bottom() + 1 - bounds.height())));
    if (bounds != dialog.geometry())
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
