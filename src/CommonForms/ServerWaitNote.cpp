#include "CommonForms/ServerWaitNote.h"

#include "Common/localization/Localization.h"
#include "CommonForms/WorkingWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

/// A wait that ends sooner is not told: most slow statements do.
constexpr qint64 NoteAfterMs = 2000;
constexpr int TickMs = 250;

QString DescribeTime(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    if (seconds < 60)
        return Localize("Минуло %1 с").arg(seconds);
    return Localize("Минуло %1 хв %2 с").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

bool IsInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

/// While it lives, input reaches no window but the note, and no window but the note can be closed: what the operator
/// typed during the wait would otherwise reach, afterwards, whatever then had the focus.
class CInputBarrier : public QObject {
public:
    CInputBarrier() { qApp->installEventFilter(this); }
    ~CInputBarrier() override { qApp->removeEventFilter(this); }

    QPointer<QWidget> Note;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool isClose = event->type() == QEvent::Close && event->spontaneous();
        if (!isClose && !IsInput(*event))
            return false;
        if (Note && IsPartOfNote(watched))
            return false;
        event->ignore();
        return true;
    }

private:
    bool IsPartOfNote(QObject* watched) const
    {
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() == Note;
        return watched == Note->windowHandle();
    }
};

class CServerWaitNoteHost : public IServerWaitHost {
public:
    void Wait(CServerWait& wait) override
    {
        QEventLoop loop;
        wait.SetOnFinished([&loop] { loop.quit(); });
        if (!wait.IsFinished()) {
            CInputBarrier barrier;
            std::unique_ptr<TServerWaitNote> note;
            QTimer ticks;
            QObject::connect(&ticks, &QTimer::timeout, [&] {
                if (!note && wait.GetElapsedMs() >= NoteAfterMs) {
                    note = std::make_unique<TServerWaitNote>(WorkingWindow(), wait);
                    barrier.Note = note.get();
                    note->show();
                    note->raise();
                    note->activateWindow();
                }
                if (note)
                    note->Update();
            });
            ticks.start(TickMs);
            loop.exec();
        }
        wait.SetOnFinished({});
    }
};

CServerWaitNoteHost g_NoteHost;
IServerWaitHost* g_PreviousHost = nullptr;

} // namespace

TServerWaitNote::TServerWaitNote(QWidget* over, CServerWait& wait)
    // A title and a close button, which gives the wait up; named, the close button also tells the window manager that
    // the note can neither be minimised nor maximised, which without it it takes for allowed.
    : QWidget(over, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FWait(wait), LabelReason(new QLabel(this)), LabelTime(new QLabel(this)),
      BtnDisconnect(new QPushButton(Localize("Відключитися"), this))
{
    setObjectName("ServerWaitNote");
    LabelReason->setObjectName("LabelReason");
    LabelTime->setObjectName("LabelTime");
    BtnDisconnect->setObjectName("BtnDisconnect");
    setWindowTitle(Localize("Очікування сервера бази даних"));
    setWindowModality(Qt::ApplicationModal);
    LabelReason->setTextFormat(Qt::PlainText);
    LabelReason->setWordWrap(true);
    LabelTime->setTextFormat(Qt::PlainText);

    auto* picture = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize));
    picture->setAlignment(Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(LabelReason);
    texts->addWidget(LabelTime);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnDisconnect);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for the longer text on one or two lines, whatever the font.
    LabelReason->setMinimumWidth(fontMetrics().averageCharWidth() * 44);

    connect(BtnDisconnect, &QPushButton::clicked, this, [this] {
        BtnDisconnect->setEnabled(false);
        FWait.GiveUp();
        Update();
    });
    Update();
    if (over) {
        // Over the middle of what the screen shows of the window, which may reach past its edges.
        adjustSize();
        const QRect screen = over->screen()->availableGeometry();
        const QRect shown = over->frameGeometry() & screen;
        const QRect area = shown.isEmpty() ? screen : shown;
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TServerWaitNote::Update()
{
    if (FWait.WasGivenUp())
        LabelReason->setText(Localize("Відключення від сервера бази даних…"));
    else if (FWait.GetReason() == TServerWaitReason::OtherOperator)
        LabelReason->setText(Localize("Інший оператор саме зберігає ці дані. Програма чекає, доки він закінчить."));
    else
        LabelReason->setText(Localize("Програма чекає на відповідь сервера бази даних."));
    LabelTime->setText(DescribeTime(FWait.GetElapsedMs()));
}

void TServerWaitNote::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A window manager that minimises it anyway would leave the operator with windows that take no input and no way
    // to give the wait up: the note comes back at once.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

void TServerWaitNote::closeEvent(QCloseEvent* event)
{
    // Only the end of the wait closes it; the operator's close request gives the wait up, as «Відключитися» does.
    event->ignore();
    if (event->spontaneous() && BtnDisconnect->isEnabled())
        BtnDisconnect->click();
}

void TServerWaitNote::keyPressEvent(QKeyEvent* event)
{
    // Esc would otherwise reach the window behind. It gives nothing up: keys pressed at a window that seems to hang
    // are no decision to break the link, which would leave a save that is under way of unknown outcome.
    event->accept();
}

void InstallServerWaitNote()
{
    g_PreviousHost = SetServerWaitHost(&g_NoteHost);
}

void RemoveServerWaitNote()
{
    SetServerWaitHost(g_PreviousHost);
}
