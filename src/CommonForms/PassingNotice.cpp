#include "CommonForms/PassingNotice.h"

#include "CommonForms/WorkingWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int ShownMilliseconds = 5000;
constexpr const char* NoticeName = "PassingNotice";

class TPassingNotice : public QLabel {
public:
    TPassingNotice(QWidget* window, const QString& text) : QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(NoticeName);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setTextFormat(Qt::PlainText);
        setText(text);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        const int margin = fontMetrics().height() / 2;
        setMargin(margin);
        adjustSize();
        const QRect area = window->geometry();
        QRect place(0, 0, width(), height());
        place.moveCenter({area.center().x(), area.bottom() - height() / 2 - 2 * margin});
        const QRect screen = window->screen()->availableGeometry();
        place.moveLeft(std::clamp(place.left(), screen.left(), std::max(screen.left(), screen.right() - width())));
        place.moveTop(std::clamp(place.top(), screen.top(), std::max(screen.top(), screen.bottom() - height())));
        move(place.topLeft());
        QTimer::singleShot(ShownMilliseconds, this, &QWidget::close);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }
};

} // namespace

void ShowPassingNotice(const QString& text)
{
    QWidget* window = WorkingWindow();
    if (!window)
        return;
    // A newer notice takes the place of an older one. Found by name, since a search by a class without a meta-object of
    // its own would take every label of the window for a notice, and close it.
    for (QLabel* older : window->findChildren<QLabel*>(NoticeName, Qt::FindDirectChildrenOnly))
        older->close();
    (new TPassingNotice(window, text))->show();
}
