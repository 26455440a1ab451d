/*
 * Builds a QMessageBox from a style number, runs it modally and returns the number of the button
 * that closed it. Masks split the style into three parts: the button set with its escape answer,
 * the icon with its title, and the default button. Each button carries its result as a property,
 * which is read back from the clicked button after the event loop ends.
 */
#include "platform/ui/MessageBox.h"

#include "platform/runtime/ScopeExit.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr int ButtonsMask = 0xF;
constexpr int IconMask = 0x70;
constexpr int DefaultButtonMask = 0x300;

struct CButton {
    int Result;
    const char* Name;
    const char* Caption;
};

constexpr CButton Ok{IDOK, "BtnOk", "OK"};
constexpr CButton Cancel{IDCANCEL, "BtnCancel", "Cancel"};
constexpr CButton Abort{IDABORT, "BtnAbort", "Abort"};
constexpr CButton Retry{IDRETRY, "BtnRetry", "Retry"};
constexpr CButton Ignore{IDIGNORE, "BtnIgnore", "Ignore"};
constexpr CButton Yes{IDYES, "BtnYes", "Yes"};
constexpr CButton No{IDNO, "BtnNo", "No"};
constexpr CButton TryAgain{IDTRYAGAIN, "BtnTryAgain", "Try Again"};
constexpr CButton Continue{IDCONTINUE, "BtnContinue", "Continue"};

struct CButtonSet {
    std::vector<CButton> Buttons;
    int EscapeResult; ///< what Esc and the close box answer: the choice that does least
};

CButtonSet ButtonsOf(int style)
{
    switch (style & ButtonsMask) {
    case MB_OKCANCEL:
        return {{Ok, Cancel}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {{Abort, Retry, Ignore}, IDABORT};
    case MB_YESNOCANCEL:
        return {{Yes, No, Cancel}, IDCANCEL};
    case MB_YESNO:
        return {{Yes, No}, IDNO};
    case MB_RETRYCANCEL:
        return {{Retry, Cancel}, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {{Cancel, TryAgain, Continue}, IDCANCEL};
    default:
        // MB_OK and any unlisted number end here, so a set has at least one button and index 0 is
        // valid.
        return {{Ok}, IDOK};
    }
}

std::pair<QMessageBox::Icon, QString> IconAndTitleOf(int style)
{
    switch (style & IconMask) {
    case MB_ICONERROR:
        return {QMessageBox::Critical, "Error"};
    case MB_ICONQUESTION:
        return {QMessageBox::Question, "Question"};
    case MB_ICONWARNING:
        return {QMessageBox::Warning, "Warning"};
    case MB_ICONINFORMATION:
        return {QMessageBox::Information, "Information"};
    default:
        return {QMessageBox::NoIcon, "Message"};
    }
}

void AddButtons(QMessageBox& box, int style, const std::function<QString(const QString&)>& translate)
{
    const CButtonSet set = ButtonsOf(style);
    // Dividing by 0x100 turns the flag into an index: MB_YESNO | MB_DEFBUTTON2 is 0x104, which
    // gives 1 and so No. An index past the set falls back to the first button: with MB_DEFBUTTON3
    // the index 2 is not below 2, so Yes is the default.
    const size_t wanted = (style & DefaultButtonMask) / MB_DEFBUTTON2;
    const int defaultResult = set.Buttons[wanted < set.Buttons.size() ? wanted : 0].Result;
    for (const CButton& kind : set.Buttons) {
        // One role for all keeps them in this order, whatever the desktop's style is.
        QPushButton* button = box.addButton(translate(kind.Caption), QMessageBox::ActionRole);
        button->setObjectName(kind.Name);
        button->setProperty("Result", kind.Result);
        if (kind.Result == defaultResult)
            box.setDefaultButton(button);
        if (kind.Result == set.EscapeResult)
            box.setEscapeButton(button);
    }
    if (auto* row = box.findChild<QDialogButtonBox*>())
        row->setCenterButtons(true);
}

} // namespace

int ShowMessageBox(const QString& text, int style, const std::function<QString(const QString&)>& translate,
                   const QString& caption)
{
    const auto word = [&](const QString& english) { return translate ? translate(english) : english; };
    const auto [icon, title] = IconAndTitleOf(style);
    QWidget* owner =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();

    // The owner may be destroyed while the box is open, and then takes the box with it.
    const QPointer<QMessageBox> box = new QMessageBox(owner);
    // Declared after the pointer that it captures by reference, so it runs while that still
    // exists. If the owner has already deleted the box, the pointer is null and the delete does
    // nothing.
    const CScopeExit deleteBox([&] { delete box; });
    box->setObjectName("MessageBox");
    box->setWindowTitle(caption.isEmpty() ? word(title) : caption);
    box->setIcon(icon);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setWindowModality(Qt::ApplicationModal);
    AddButtons(*box, style, word);

    // Override cursors form a stack: the arrow goes on top of a busy cursor for the box's
    // lifetime, and restoring brings the busy cursor back.
    const bool cursorOverridden = QApplication::overrideCursor() != nullptr;
    if (cursorOverridden)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (cursorOverridden)
        QApplication::restoreOverrideCursor();

    // The box is null here when its owner was destroyed during exec; the caller then gets the same
    // answer as for Esc.
    const QAbstractButton* clicked = box ? box->clickedButton() : nullptr;
    return clicked ? clicked->property("Result").toInt() : ButtonsOf(style).EscapeResult;
}
