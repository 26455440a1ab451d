/*
 * An event filter on the application notices a modal dialog as the program shows it, and a short
 * timer then holds it against the front of a queue of expectations. A dialog that fits takes its
 * expectation off the queue and is handed to that expectation's answer; any other is recorded as a
 * failure and closed. The Expect functions differ in the pair of test and answer that they queue
 * through Add.
 */
#include "support/forms/Dialogs.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QString Describe(const QDialog& dialog)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog))
        return "message \"" + box->text() + '"';
    QString description = QString("%1 \"%2\"").arg(dialog.metaObject()->className(), dialog.windowTitle());
    if (const auto* message = dialog.findChild<QLabel*>("MessageLabel"))
        description += ": " + message->text();
    if (const auto* details = dialog.findChild<QWidget*>("DetailsMemo"))
        description += ' ' + details->property("plainText").toString();
    return description;
}

void PressMessageButton(QMessageBox& box, int code)
{
    // With code 0 and no default button nothing matches here, and the first button is clicked
    // below. Any other code without a match fails and leaves the box open for Meet to close.
    for (QAbstractButton* button : box.buttons()) {
        if (code == 0 ? button == box.defaultButton() : button->property("Result").toInt() == code)
            return button->click();
    }
    ASSERT_EQ(code, 0) << Describe(box) << " has no such button";
    box.buttons().first()->click();
}

void ChooseFile(QFileDialog& dialog, const QString& path, int filterIndex)
{
    // The index counts from 1, so 2 takes the entry at position 1. This comes before the test for
    // an empty path, so a cancelled dialog has had its filter changed too.
    if (filterIndex > 0) {
        auto* filters = Find<QComboBox>(&dialog, "fileTypeCombo");
        Choose(filters, filters->itemText(filterIndex - 1));
    }
    if (path.isEmpty())
        return dialog.reject();
    // Without this, saving over an existing file would bring up a further question that the test
    // would have to expect.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Find<QLineEdit>(&dialog, "fileNameEdit")->setText(path);
    // QFileDialog makes accept protected; the call through the base class still reaches its
    // override.
    static_cast<QDialog&>(dialog).accept();
}

void ForceClosed(QDialog& dialog)
{
    // A form may refuse to close; hiding it ends its modal loop all the same.
    dialog.close();
    dialog.hide();
}

} // namespace

CDialogs::CDialogs()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qApp->installEventFilter(this);
    FPreviousHandler =
        SetExceptionHandler([](const std::exception& error) { ShowMessageBox(MessageOf(error), MB_ICONERROR); });
}

CDialogs::~CDialogs()
{
    SetExceptionHandler(std::move(FPreviousHandler));
    for (const CExpectation& missing : FExpected)
        ADD_FAILURE() << "expected but never shown: " << missing.Description;
}

void CDialogs::Add(const QString& description, std::function<bool(QDialog&)> fits, std::function<void(QDialog&)> answer)
{
    // With B and C waiting while the answer to A runs, FOuterCount is 2: X goes in before B, then
    // Y between X and B, so they come as X, Y, B, C. Outside an answer the count is 0 and the
    // expectation goes to the end. The minimum matters when the answer's own dialogs have already
    // used up some of the outer ones.
    const size_t behind = std::min(FOuterCount, FExpected.size());
    FExpected.insert(FExpected.end() - behind, {description, std::move(fits), std::move(answer)});
}

void CDialogs::ExpectMessage(const QString& text, int button)
{
    const auto fits = [text](QDialog& dialog) {
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        return box && box->text().contains(text);
    };
    Add("message \"" + text + '"', fits,
        [button](QDialog& dialog) { PressMessageButton(static_cast<QMessageBox&>(dialog), button); });
}

void CDialogs::Expect(const QString& name, std::function<void(QDialog&)> answer)
{
    const auto fits = [name](QDialog& dialog) {
        return dialog.objectName() == name || dialog.inherits(qPrintable(name));
    };
    Add(name, fits, std::move(answer));
}

void CDialogs::ExpectFirst(const QString& name, std::function<void(QDialog&)> answer)
{
    // Counting the whole queue as outer makes Add insert at the very front, even before what a
    // running answer has queued itself.
    const CScopedValue outer(FOuterCount, FExpected.size());
    Expect(name, std::move(answer));
}

void CDialogs::ExpectAndClick(const QString& name, const QString& button)
{
    Expect(name, [button](QDialog& dialog) { ClickButton(dialog, button); });
}

void CDialogs::ExpectChoice(const QString& text)
{
    const auto fits = [](QDialog& dialog) {
        return dialog.inherits("TQuestionForm") || dialog.inherits("TStringsChooseForm");
    };
    Add("a choice with \"" + text + '"', fits, [this, text](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>();
        QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        buttons.removeIf([](QPushButton* button) { return !button->objectName().startsWith("ChoiceBtn"); });
        Choices.clear();
        for (int row = 0; row < (list ? list->count() : buttons.size()); ++row)
            Choices << (list ? list->item(row)->text() : buttons[row]->text());
        const int chosen = static_cast<int>(Choices.indexOf(Choices.filter(text).value(0)));
        ASSERT_GE(chosen, 0) << "no \"" << text << "\" among " << Choices.join(" | ");
        if (!list)
            return buttons[chosen]->click();
        list->setCurrentRow(chosen);
        ClickButton(dialog, "BtnOk");
    });
}

void CDialogs::ExpectInput(const QString& value)
{
    Expect("InputBoxForm", [value](QDialog& dialog) {
        Find<QLineEdit>(&dialog, "ValueEdit")->setText(value);
        ClickButton(dialog, "BtnOk");
    });
}

void CDialogs::ExpectFile(const QString& path, int filterIndex)
{
    Expect<QFileDialog>([this, path, filterIndex](QFileDialog& dialog) {
        // Read before ChooseFile overwrites the name and closes the dialog.
        ProposedFile = dialog.directory().filePath(Find<QLineEdit>(&dialog, "fileNameEdit")->text());
        ProposedFilters = dialog.nameFilters();
        ChooseFile(dialog, path, filterIndex);
    });
}

void CDialogs::WaitForAll()
{
    EXPECT_TRUE(WaitUntil([this] { return FExpected.empty(); }));
}

bool CDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns, and announce no new dialog.
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    if (QPointer dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal()) {
        // From the dialog's own event loop, after what it posted to itself while appearing.
        QTimer::singleShot(std::chrono::milliseconds(1), this, [this, dialog] {
            if (dialog && dialog->isVisible())
                Meet(*dialog);
        });
    }
    return false;
}

void CDialogs::Meet(QDialog& dialog)
{
    if (const auto* box = qobject_cast<QMessageBox*>(&dialog))
        Messages << box->text();
    if (FExpected.empty() || !FExpected.front().Fits(dialog)) {
        ADD_FAILURE() << "unexpected " << Describe(dialog)
                      << (FExpected.empty() ? QString() : "; expected " + FExpected.front().Description);
        return ForceClosed(dialog);
    }
    // Taken off the queue before the answer runs, because a dialog opened by the answer comes back
    // into Meet and must find its own expectation at the front.
    const CExpectation expected = std::move(FExpected.front());
    FExpected.pop_front();
    const CScopedValue outer(FOuterCount, FExpected.size());
    // The answer may destroy the dialog, so the check afterwards cannot use the reference alone.
    const QPointer alive(&dialog);
    // An exception must not travel on into Qt's event loop, which called this through the timer.
    try {
        expected.Answer(dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "answering " << expected.Description << ": " << error.what();
    }
    if (alive && alive->isVisible()) {
        ADD_FAILURE() << "left open: " << Describe(dialog);
        ForceClosed(dialog);
    }
}

// The disabled state is tested here; a hidden button is reported by PrepareForMouse, which Click
// goes through.
void ClickButton(QWidget& form, const QString& name)
{
    QWidget* button = Find(&form, name);
    ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
    Click(button);
}
