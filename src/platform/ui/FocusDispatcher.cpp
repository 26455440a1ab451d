#include "platform/ui/FocusDispatcher.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

bool Holds(const QWidget* container, const QWidget* control)
{
    return control && (container == control || container->isAncestorOf(control));
}

/// Where the focus stands in one form, as far as its controls have been told.
struct CFormFocus {
    QPointer<QWidget> Form;
    /// The entered control and its containers, outermost first.
    QList<QPointer<QWidget>> Entered;
    bool Moving = false;

    QWidget* Innermost()
    {
        Entered.removeAll(nullptr);
        return Entered.isEmpty() ? nullptr : Entered.last().data();
    }

    /// The child of the innermost entered container on the way to `target`.
    QWidget* NextTowards(QWidget* target)
    {
        const QWidget* container = Innermost() ? Innermost() : Form.data();
        while (target && target->parentWidget() != container)
            target = target->parentWidget();
        return target;
    }
};

class CFocusDispatcher : public QObject {
public:
    explicit CFocusDispatcher(QApplication* application) : QObject(application)
    {
        application->installEventFilter(this);
        connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
    }

    QWidget* EnteredControl(const QWidget* form) const
    {
        const auto focus = FForms.value(form);
        return focus && focus->Form ? focus->Innermost() : nullptr;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (receiver->isWidgetType())
                FByMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            return false;
        case QEvent::Hide:
            // A closed form starts afresh, or a cancelled bad value would be refused when it is shown again.
            if (!event->spontaneous())
                FForms.remove(receiver);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (!receiver->isWidgetType() || !std::exchange(FSwallowClick, false))
                return false;
            event->accept();
            return true;
        default:
            return false;
        }
    }

private:
    void FocusMoved(QWidget* now)
    {
        if (!now || now->window()->windowType() == Qt::Popup)
            return;
        std::shared_ptr<CFormFocus>& slot = FForms[now->window()];
        if (!slot || !slot->Form)
            slot = std::make_shared<CFormFocus>(CFormFocus{now->window(), {}});
        const std::shared_ptr<CFormFocus> focus = slot;
        if (focus->Moving)
            return;

        const bool byMouse = FByMouse;
        focus->Moving = true;
        const bool refused = !FollowFocus(*focus);
        focus->Moving = false;
        if (refused && byMouse) {
            // Qt moves the focus first and delivers the click right afterwards.
            FSwallowClick = true;
            QTimer::singleShot(0, this, [this] { FSwallowClick = false; });
        }
    }

    /// Leaves and enters one control at a time, looking at the focus anew after each, since handlers may move it.
    static bool FollowFocus(CFormFocus& focus)
    {
        while (focus.Form) {
            QWidget* target = focus.Form->focusWidget();
            QWidget* current = focus.Innermost();
            if (!target || target == current)
                break;
            if (current && !Holds(current, target)) {
                if (!Leave(focus, current))
                    return false;
            } else if (QWidget* next = focus.NextTowards(target)) {
                focus.Entered.append(next);
                if (CControlEvents* events = CControlEvents::Find(next))
                    RunGuarded([&] { events->DoEnter(); });
            } else {
                break;
            }
        }
        return true;
    }

    static bool Leave(CFormFocus& focus, QPointer<QWidget> control)
    {
        const auto keepFocus = [&] {
            if (control && control->isVisible() && control->isEnabled() && !Holds(control, focus.Form->focusWidget()))
                control->setFocus(Qt::OtherFocusReason);
        };
        try {
            CControlEvents* events = CControlEvents::Find(control);
            if (events && !events->DoExit())
                keepFocus();
        } catch (...) {
            // Before the message, so that the focus returns here when it closes.
            keepFocus();
            HandleCurrentException();
        }
        if (control && Holds(control, control->window()->focusWidget()))
            return false;
        focus.Entered.removeAll(control);
        return true;
    }

    QHash<const QObject*, std::shared_ptr<CFormFocus>> FForms;
    bool FByMouse = false;
    bool FSwallowClick = false;
};

QPointer<CFocusDispatcher> g_Dispatcher;

} // namespace

void InstallFocusDispatcher()
{
    if (!g_Dispatcher)
        g_Dispatcher = new CFocusDispatcher(qApp);
}

QWidget* EnteredControlOf(const QWidget* form)
{
    return g_Dispatcher ? g_Dispatcher->EnteredControl(form->window()) : nullptr;
}

bool IsEntered(const QWidget* control)
{
    return Holds(control, EnteredControlOf(control));
}
