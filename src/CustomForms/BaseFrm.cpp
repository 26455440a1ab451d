#include "CustomForms/BaseFrm.h"

#include "Common/localization/LocalizationManager.h"
#include "Common/options/Options.h"
#include "Controls/common/FormScaling.h"
#include "CustomForms/ContentScrollBox.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

namespace {

/// Offers the keys that are meant for a form's controls to the form first.
class CKeyPreview : public QObject {
public:
    CKeyPreview(QWidget* form, std::function<bool(QKeyEvent&)> handler) : QObject(form), FHandler(std::move(handler))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // A key that a control passes on to its parent is no longer spontaneous, so each is offered once.
        if (event->type() != QEvent::KeyPress || !event->spontaneous() || !receiver->isWidgetType() ||
            static_cast<QWidget*>(receiver)->window() != parent())
            return false;
        bool consumed = true;
        RunGuarded([&] { consumed = FHandler(*static_cast<QKeyEvent*>(event)); });
        return consumed;
    }

private:
    std::function<bool(QKeyEvent&)> FHandler;
};

bool IsAnotherOfSameClassShown(const QWidget& form)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget* window) {
        return window != &form && window->isVisible() && window->metaObject() == form.metaObject();
    });
}

/// Events by which the window manager's framing of a window shows.
bool IsWindowManagerEvent(QEvent::Type type)
{
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::ActivationChange ||
           type == QEvent::UpdateRequest;
}

/// A form's section holds the placement last left, and names the desktop that it was left on; a subsection for each
/// desktop keeps the one left there. A desktop is named by its size in the units of the placements, so that each
/// scale has its own.
const QString DesktopKey = "Desktop";

QString DesktopName(const QWidget& form)
{
    const QSize size = form.screen()->virtualSize();
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

/// How often, and how many times, a window that has appeared asks whether the window manager has told its frame; it
/// settles for as long.
constexpr int FrameAskInterval = 50, FrameAskLimit = 60;

bool AllowsState(const QWidget& window, TWindowState state)
{
    return state == wsNormal || window.windowFlags().testFlag(state == wsMaximized ? Qt::WindowMaximizeButtonHint
                                                                                   : Qt::WindowMinimizeButtonHint);
}

/// A form that closes just after a message box over it may leave no window with the keyboard, since the window
/// manager gives it back to the form that is going away; the owner asks for it again.
void ReturnKeyboardToOwner(const QWidget& form)
{
    QWidget* owner = form.parentWidget() ? form.parentWidget()->window() : nullptr;
    const QWidget* modal = QApplication::activeModalWidget();
    if (owner && owner->isVisible() && (!modal || modal == owner))
        owner->activateWindow();
}

} // namespace

TBaseForm::TBaseForm(QWidget* owner) : QDialog(owner) {}

TBaseForm::~TBaseForm()
{
    // A closed form has written its placement already, and the derived part that knows the layout is gone.
    if (isVisible() && SavesPlacement())
        RunGuarded([this] { WriteBounds(FSectionRead); });
}

int TBaseForm::ShowModal()
{
    const CScopedValue modal(FShownModally, true);
    // The operator is asked to act, whatever long operation the caller is in.
    std::optional<CBusyCursor> arrow;
    if (QApplication::overrideCursor())
        arrow.emplace(Qt::ArrowCursor);
    const int modalResult = exec();
    return modalResult == mrNone ? mrCancel : modalResult;
}

void TBaseForm::SetModalResult(int modalResult)
{
    if (modalResult != mrNone)
        done(modalResult);
}

void TBaseForm::done(int modalResult)
{
    setResult(modalResult);
    bool mayClose = !isVisible();
    if (!mayClose)
        RunGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose)
        return setResult(mrNone);
    if (isVisible())
        RunGuarded([this] { FormClose(); });
    QDialog::done(modalResult);
}

void TBaseForm::accept()
{
    done(mrOk);
}

void TBaseForm::reject()
{
    done(mrCancel);
}

void TBaseForm::setVisible(bool visible)
{
    const bool appears = visible && !isVisible();
    const bool disappears = !visible && isVisible();
    if (appears)
        PrepareToShow();
    QDialog::setVisible(visible);
    if (disappears)
        ReturnKeyboardToOwner(*this);
    if (!appears)
        return;
    RunGuarded([this] { RememberPlacement(); });
    PostGuarded(this, [this] {
        if (OnAfterShow && isVisible())
            OnAfterShow();
    });
}

void TBaseForm::PrepareToShow()
{
    ensurePolished();
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->window() == this)
            button->setAutoDefault(false);
    }
    RunGuarded([this] {
        if (FPlacementMode == pmOff || !g_MemOptions)
            return;
        g_MemOptions->WriteBool(GetOptionsSection(), {}, "Closed", false);
        ReadPlacement();
    });
    RunGuarded([this] { FormShow(); });
}

void TBaseForm::PrepareToHide()
{
    if (!SavesPlacement())
        return;
    g_MemOptions->WriteBool(GetOptionsSection(), {}, "Closed", true);
    WritePlacementIfDue();
}

bool TBaseForm::event(QEvent* event)
{
    if (event->type() == QEvent::Polish && IsReadyToLocalize())
        LocalizeWhenReady();
    // A spontaneous hide is only the window being minimised.
    if (event->type() == QEvent::Hide && !event->spontaneous())
        RunGuarded([this] { PrepareToHide(); });
    const bool handled = QDialog::event(event);
    // The window manager may tell the frame after the last event by which its framing shows, or never.
    if (event->type() == QEvent::Timer && static_cast<QTimerEvent*>(event)->timerId() == FFrameTimer) {
        const bool settled = ++FFrameAsked >= FrameAskLimit || !isVisible();
        if (settled)
            FFrameAwaited = false;
        PlaceByKnownFrame();
        if (settled)
            killTimer(std::exchange(FFrameTimer, 0));
        return true;
    }
    if (IsWindowManagerEvent(event->type()))
        PlaceByKnownFrame();
    // While a form settles, the window manager may still carry out a request that the form has since corrected, and
    // Qt may take a place that the window held only while it was being framed: the form stays on the desktop.
    if (FFrameTimer && event->spontaneous() && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        isVisible() && windowState() == Qt::WindowNoState)
        KeepOnDesktop();
    // Controls that appear on an open form, such as a group that a check box shows, may outgrow the screen.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        FitToDesktop();
    return handled;
}

void TBaseForm::showEvent(QShowEvent* event)
{
    // The focus is marked from the start: styles mark a focused combo box, check box or date field only once a key
    // has moved the focus, and the first field of a form is focused by code.
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
    // Qt centres a window before its frame is known, and so pushes the title bar of a tall one off the screen.
    if (event->spontaneous() || !isWindow() || windowState() != Qt::WindowNoState)
        return;
    KeepOnDesktop();
    FFrameAwaited = windowHandle() && ToldFrame(*this).isNull();
    FFrameAsked = 0;
    if (!FFrameTimer)
        FFrameTimer = startTimer(FrameAskInterval);
}

/// The frame that the window manager put round the window may differ from the one expected, and reach past the
/// desktop's edge.
void TBaseForm::PlaceByKnownFrame()
{
    if (!FFrameAwaited || !windowHandle() || ToldFrame(*this).isNull())
        return;
    FFrameAwaited = false;
    if (windowState() == Qt::WindowNoState)
        KeepOnDesktop();
}

void TBaseForm::KeepOnDesktop()
{
    FitToDesktop();
    if (const QRect reachable = KeptOnDesktop(geometry(), RoomForClientArea(*this)); reachable != geometry())
        setGeometry(reachable);
}

void TBaseForm::FitToDesktop()
{
    if (!isWindow() || windowState() != Qt::WindowNoState)
        return;
    const QSize room = RoomForClientArea(*this).size();
    // A form that makes its controls only after it has appeared has no layout yet, and needs no room for one.
    QSize least(0, 0);
    if (QLayout* content = layout()) {
        const QMargins margins = content->contentsMargins();
        // A box spans the form's width, and shares its height with the controls above and below it.
        for (TContentScrollBox* box : findChildren<TContentScrollBox*>(Qt::FindDirectChildrenOnly)) {
            const int others = content->totalMinimumSize().height() - box->minimumSizeHint().height();
            box->SetRoom({room.width() - margins.left() - margins.right(), room.height() - others});
        }
        content->activate();
        least = content->totalMinimumSize();
    }
    // A minimum that the form sets itself yields to the screen, down to what its controls need.
    if (minimumWidth() > room.width() || minimumHeight() > room.height())
        setMinimumSize(minimumSize().boundedTo(room).expandedTo(least));
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room).expandedTo(minimumSize()));
}

void TBaseForm::keyPressEvent(QKeyEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && IsEnterKey(*event) && !ShiftStateOf(*event))
        button->click();
    else
        QDialog::keyPressEvent(event);
}

void TBaseForm::SetKeyPreview(bool on)
{
    delete FKeyPreview;
    FKeyPreview = on ? new CKeyPreview(this, [this](QKeyEvent& key) { return FormKeyDown(key); }) : nullptr;
}

bool TBaseForm::FormKeyDown(QKeyEvent&)
{
    return false;
}

QPushButton* TBaseForm::MakeResultButton(const QString& name, const QString& caption, int modalResult)
{
    return MakeButton(this, name, caption, [this, modalResult] { SetModalResult(modalResult); });
}

void TBaseForm::SetFormSize(QSize initial, QSize minimum)
{
    if (minimum.isValid())
        setMinimumSize(minimum);
    resize(initial);
    TScaleRatio ratio;
    ScaleFormToScreenDPI(this, ratio);
}

void TBaseForm::LocalizeWhenReady()
{
    if (!std::exchange(FLocalized, true))
        RunGuarded([this] { LocalizeForm(); });
}

void TBaseForm::LocalizeForm()
{
    GetLocalizationManager()->LocalizeWindow(this,
                                             [this](const QString& key, const QString& value, const QString& hint) {
                                                 if (!key.isEmpty())
                                                     return LocalizeItem(key, value, hint);
                                                 if (value == LocalizeEventParamCaptionEnd)
                                                     AfterLocalize();
                                                 return false;
                                             });
}

bool TBaseForm::LocalizeItem(const QString&, const QString&, const QString&)
{
    return false;
}

QString TBaseForm::GetOptionsSection() const
{
    const QString name = metaObject()->className();
    return name.size() > 1 && name.startsWith('T') ? name.mid(1) : name;
}

TBaseForm* TBaseForm::GetModalOwnerForm() const
{
    auto* owner = parentWidget() ? qobject_cast<TBaseForm*>(parentWidget()->window()) : nullptr;
    return owner && owner->IsShownModally() ? owner : nullptr;
}

void TBaseForm::SetPlacementSaving(bool on)
{
    if (!on) {
        FPlacementMode = pmOff;
        return RememberPlacement();
    }
    FPlacementMode = IsAnotherOfSameClassShown(*this) ? pmRestoreOnly
                     : GetModalOwnerForm()            ? pmSaveChanges
                                                      : pmSaveAlways;
    ReadPlacement();
}

void TBaseForm::SaveState()
{
    if (!windowHandle())
        throw Exception("Handle Not Allocated " + objectName());
    WritePlacementIfDue();
}

void TBaseForm::RestoreState()
{
    if (FPlacementMode != pmOff)
        ReadPlacement();
}

bool TBaseForm::SavesPlacement() const
{
    return g_MemOptions && (FPlacementMode == pmSaveChanges || FPlacementMode == pmSaveAlways);
}

void TBaseForm::WritePlacementIfDue()
{
    if (SavesPlacement() && (FPlacementMode == pmSaveAlways || CFormPlacement::Of(*this) != FPlacementRead ||
                             GetLayoutSnapshot() != FLayoutRead))
        WritePlacement();
}

void TBaseForm::WritePlacement()
{
    if (!SavesPlacement() || !windowHandle())
        return;
    if (FPlacementMode == pmSaveAlways || GetLayoutSnapshot() != FLayoutRead)
        WriteLayout();
    WriteBounds(GetOptionsSection());
}

void TBaseForm::WriteBounds(const QString& section)
{
    const CFormPlacement placement = CFormPlacement::Of(*this);
    const CFormPlacement* unchanged = FPlacementMode == pmSaveAlways ? nullptr : &FPlacementRead;
    const QString desktop = DesktopName(*this);
    // Values that were not read from the section are not mixed into what another desktop left there.
    if (!unchanged || IsLeftOnThisDesktop(section)) {
        placement.Write(*g_MemOptions, section, unchanged);
        g_MemOptions->WriteString(section, {}, DesktopKey, desktop);
    }
    placement.Write(*g_MemOptions, MakeSectionName(section, desktop), unchanged);
}

/// The placement in the form's section was left on this desktop, or on one that an older option file does not name.
bool TBaseForm::IsLeftOnThisDesktop(const QString& section) const
{
    const QString desktop = g_MemOptions->ReadString(section, {}, DesktopKey, {});
    return desktop.isEmpty() || desktop == DesktopName(*this);
}

/// Where the form stands, or would appear: centred on its owner.
CFormPlacement TBaseForm::StartingPlacement()
{
    CFormPlacement placement = CFormPlacement::Of(*this);
    if (isVisible() || testAttribute(Qt::WA_Moved))
        return placement;
    const QWidget* owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    placement.Bounds.setSize(testAttribute(Qt::WA_Resized) || !layout() ? size() : sizeHint());
    placement.Bounds.moveCenter(owner ? owner->geometry().center() : screen()->availableGeometry().center());
    return placement;
}

void TBaseForm::ReadPlacement()
{
    if (!g_MemOptions)
        return;
    FSectionRead = GetOptionsSection();
    const CFormPlacement start = StartingPlacement();
    CFormPlacement placement = start;
    placement.Read(*g_MemOptions, IsLeftOnThisDesktop(FSectionRead)
                                      ? FSectionRead
                                      : MakeSectionName(FSectionRead, DesktopName(*this)));
    if (!AllowsState(*this, placement.State))
        placement.State = wsNormal;
    const QRect desktop = RoomForClientArea(*this);
    placement.Bounds.setSize(placement.Bounds.size().boundedTo(desktop.size()).expandedTo(minimumSize()));
    placement.Bounds = KeptOnDesktop(placement.Bounds, desktop);
    if (const TBaseForm* owner = GetModalOwnerForm(); owner && placement.State == wsNormal) {
        placement.Bounds = MovedOffOwner(placement.Bounds, owner->geometry().topLeft(), TitleBarHeight(*this),
                                         owner->screen()->availableGeometry());
    }
    // A form with nothing stored stays free to fit its contents and to centre itself.
    if (placement != start)
        placement.ApplyTo(*this);
    ReadLayout();
    RememberPlacement();
}

void TBaseForm::RememberPlacement()
{
    FPlacementRead = CFormPlacement::Of(*this);
    FLayoutRead = GetLayoutSnapshot();
}
