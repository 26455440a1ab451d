/*
 * Plays keyboard and mouse input into widgets by sending them Qt events, and lets the program deal
 * with each step before going on. Keys and clicks first activate the control's window, unless a
 * pop-up is open, which then receives the keys itself. Idle settles the events already waiting;
 * for anything slower, WaitUntil repeats Idle until a condition holds.
 */
#include "support/input/Input.h"

#include "platform/ui/Action.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

void SendKey(QWidget* control, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = control->window();
    QTest::sendKeyEvent(QTest::Click, target->focusWidget() ? target->focusWidget() : target, key, text, modifiers);
    Idle();
}

void PrepareForKeys(QWidget* control)
{
    // Activating or focusing the control under an open pop-up could close it. Without one, focus
    // already inside the control stays where it is.
    if (!QApplication::activePopupWidget()) {
        Activate(control);
        if (!control->isWindow() && !HasFocus(control))
            Focus(control);
    }
    Idle();
}

QString TextOfKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    static const QHash<int, QString> controlKeys = {{Qt::Key_Return, "\r"},   {Qt::Key_Enter, "\r"},
                                                    {Qt::Key_Tab, "\t"},      {Qt::Key_Backspace, "\b"},
                                                    {Qt::Key_Escape, "\x1b"}, {Qt::Key_Delete, "\x7f"}};
    // Qt numbers keys without a printable character from Key_Escape upwards; those missing from
    // the table give no text.
    if (key >= Qt::Key_Escape)
        return controlKeys.value(key);
    // Ctrl with a letter gives the control character: A is 1, V is 22.
    if (modifiers.testFlag(Qt::ControlModifier))
        return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1)) : QString();
    return modifiers.testFlag(Qt::ShiftModifier) ? QChar(key) : QChar(key).toLower();
}

Qt::Key KeyOfCharacter(QChar character)
{
    static const QHash<QChar, Qt::Key> controlKeys = {
        {u'\n', Qt::Key_Return}, {u'\t', Qt::Key_Tab}, {u'\b', Qt::Key_Backspace}};
    return controlKeys.value(character, static_cast<Qt::Key>(character.toUpper().unicode()));
}

/// The widget under the point, in whose coordinates the point then is; null when the control cannot be reached.
QWidget* PrepareForMouse(QWidget* control, QPoint& point)
{
    if (!QApplication::activePopupWidget())
        Activate(control);
    Idle();
    if (!control->isVisible()) {
        ADD_FAILURE() << control->objectName() << " is not on the screen";
        return nullptr;
    }
    // A scroll area takes the mouse on its viewport, so the point counts in the viewport's
    // coordinates, as Choose passes it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        control = area->viewport();
    QWidget* child = control->childAt(point);
    if (!child)
        return control;
    point = child->mapFrom(control, point);
    return child;
}

} // namespace

void Idle()
{
    QCoreApplication::processEvents();
    TActionList::UpdateAll();
    // Delivers what the update of the actions may have posted, so that the caller finds it done.
    QCoreApplication::sendPostedEvents();
}

bool WaitUntil(const std::function<bool()>& condition)
{
    // The condition is tested after each Idle for about 30 seconds; false means that the time ran
    // out.
    return QTest::qWaitFor(
        [&] {
            Idle();
            return condition();
        },
        30'000);
}

void Activate(QWidget* widget)
{
    QWidget* window = widget->window();
    if (window->isVisible() && window->isActiveWindow())
        return;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30'000));
    window->activateWindow();
    // Off the screen, a window that is shown again has never lost the keyboard, so nothing announces its return.
    if (QGuiApplication::focusWindow() == window->windowHandle())
        QApplication::setActiveWindow(window);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == window; })) << window->objectName();
}

void Focus(QWidget* control)
{
    Activate(control);
    EXPECT_TRUE(control->isVisible() && control->isEnabled()) << control->objectName() << " cannot take the focus";
    // With this reason a line edit selects its text, so what is typed next replaces it.
    control->setFocus(Qt::TabFocusReason);
    Idle();
}

bool HasFocus(const QWidget* control)
{
    const QWidget* focused = control->window()->focusWidget();
    // Focus on an inner widget counts, such as the editor of a combo box; hasFocus also follows a
    // focus proxy.
    return focused && (focused == control || control->isAncestorOf(focused) || control->hasFocus());
}

void Press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    PrepareForKeys(control);
    SendKey(control, key, TextOfKey(key, modifiers), modifiers);
}

void Type(QWidget* control, const QString& text)
{
    PrepareForKeys(control);
    // A key may close and destroy the window, and the remaining characters are then dropped. Each
    // key goes to whatever has the focus by then, so a tab in the text can move on to the next
    // field.
    const QPointer<QWidget> window = control->window();
    for (const QChar character : text) {
        const Qt::Key key = KeyOfCharacter(character);
        if (window)
            SendKey(window, key, key >= Qt::Key_Escape ? TextOfKey(key, {}) : QString(character), {});
    }
}

void Retype(QWidget* control, const QString& text)
{
    Press(control, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would leave the selected one in place, hence the Delete.
    if (text.isEmpty())
        Press(control, Qt::Key_Delete);
    else
        Type(control, text);
}

void Paste(QWidget* control, const QString& text)
{
    QApplication::clipboard()->setText(text);
    Press(control, Qt::Key_V, Qt::ControlModifier);
}

void Click(QWidget* control)
{
    if (!QApplication::activePopupWidget())
        Activate(control);
    Idle();
    // A layout may stretch these far beyond the part that takes clicks.
    const bool hasMark = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
    Click(control, hasMark ? QPoint(6, control->height() / 2) : control->rect().center());
}

void Click(QWidget* control, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Not mouseClick, which would go on using a widget that the press has destroyed.
    const QPointer<QWidget> target = PrepareForMouse(control, point);
    if (target)
        QTest::mousePress(target, button, modifiers, point);
    if (target)
        QTest::mouseRelease(target, button, modifiers, point);
    Idle();
}

void DoubleClick(QWidget* control, QPoint point)
{
    Click(control, point);
    // Looked up afresh because the first click may have changed what lies there. Click worked on
    // its own copy of the point, so this one is still in the control's coordinates.
    const QPointer<QWidget> target = PrepareForMouse(control, point);
    if (!target)
        return;
    QMouseEvent second(QEvent::MouseButtonDblClick, point, target->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                       {});
    QApplication::sendEvent(target, &second);
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, {}, point);
    Idle();
}

void TurnWheel(QWidget* control, int notches)
{
    QPoint point = control->rect().center();
    if (QWidget* target = PrepareForMouse(control, point)) {
        // Qt counts 120 units to a notch, so 2 notches are 240; a positive number scrolls up.
        QWheelEvent turn(point, target->mapToGlobal(point), {}, {0, notches * 120}, {}, {}, Qt::NoScrollPhase, false);
        // As from the window system, or it would not travel up to the parents.
        QSpontaneKeyEvent::setSpontaneous(&turn);
        qApp->notify(target, &turn);
    }
    Idle();
}

void Choose(QComboBox* combo, const QString& itemText)
{
    Focus(combo);
    Press(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << combo->objectName() << " does not open";
    const QModelIndex item = combo->model()->index(combo->findText(itemText), 0);
    // findText gives -1 for an unknown text, which makes the index invalid. The list is closed
    // before failing, or it would take the input of later steps.
    if (!item.isValid()) {
        combo->hidePopup();
        FAIL() << combo->objectName() << " has no item " << itemText;
    }
    // An item out of view has no place in the viewport to click until it is scrolled in.
    list->scrollTo(item);
    list->setCurrentIndex(item);
    Click(list, list->visualRect(item).center());
}

void ClickTab(QWidget* page)
{
    // QTabWidget keeps its pages in a stacked widget, so it is the page's grandparent.
    auto* pages = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    ASSERT_TRUE(pages && pages->isTabVisible(pages->indexOf(page))) << page->objectName() << " has no tab";
    Activate(pages);
    Idle();
    Click(pages->tabBar(), pages->tabBar()->tabRect(pages->indexOf(page)).center());
}

// From here on, errors that reach the handler are collected as text; the handler that was set
// before is kept in FPrevious.
CShownErrors::CShownErrors()
    : FPrevious(SetExceptionHandler([this](const std::exception& error) { FMessages << error.what(); }))
{
}

void KeepPicture(QWidget* window, const QString& name)
{
    // Without this variable no picture is taken. The folder must exist, as saving does not create
    // it.
    const QString folder = qEnvironmentVariable("MORVEK_PICTURES");
    if (folder.isEmpty())
        return;
    Idle();
    // From the screen, so that the window's frame and an open pop-up are in the picture.
    QRect area = window->frameGeometry();
    if (const QWidget* popup = QApplication::activePopupWidget())
        area |= popup->frameGeometry();
    QPixmap picture = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    // Where the platform cannot grab the screen the picture is null, and the window is drawn
    // alone, without frame or pop-up.
    if (picture.isNull())
        picture = window->grab();
    EXPECT_TRUE(picture.save(folder + '/' + name + ".png")) << folder.toStdString();
}
