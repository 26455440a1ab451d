#pragma once

#include "platform/ui/MessageBox.h"
#include "support/input/Input.h"

#include <QDialog>
#include <deque>
#include <functional>

/// Plays the operator for modal dialogs and message boxes, which would otherwise block a test for ever.
///
///     CDialogs dialogs;
///     dialogs.ExpectMessage("Видалити", IDYES);
///     dialogs.Expect<TInfoBankForm>([&](TInfoBankForm& card) {
///         dialogs.ExpectMessage("Не вказано МФО");   // expected inside an answer: comes before all others
///         ClickButton(card, "BtnOk");
///         ClickButton(card, "BtnCancel");
///     });
///     DeleteAndEditBank();
///
/// Dialogs must come in the order expected. One that was not expected, one that its answer leaves open and an
/// expectation left over at the end all fail the test; the dialog is then cancelled. While the object lives, an
/// exception that reaches the guard counts as a message too.
class CDialogs : public QObject {
public:
    CDialogs();
    ~CDialogs() override;

    /// A message box whose text contains `text`, closed with that button code (IDYES, …); 0 takes the default one.
    void ExpectMessage(const QString& text = {}, int button = 0);
    /// A dialog of that class, which `answer` has to close.
    template <class Form = QDialog>
    void Expect(std::function<void(std::type_identity_t<Form>&)> answer)
    {
        const auto fits = [](QObject& dialog) { return dynamic_cast<Form*>(&dialog) != nullptr; };
        Add(Form::staticMetaObject.className(), fits,
            [answer](QDialog& dialog) { answer(static_cast<Form&>(dialog)); });
    }
    /// A dialog with that component name or class name, for forms whose header the test does not include.
    void Expect(const QString& name, std::function<void(QDialog&)> answer);
    /// The same, before everything that is expected already.
    void ExpectFirst(const QString& name, std::function<void(QDialog&)> answer);
    /// A dialog of that name, closed by a click on its button of that name.
    void ExpectAndClick(const QString& name, const QString& button);
    /// The question box or the string chooser: picks the first entry that contains `text`.
    void ExpectChoice(const QString& text);
    /// The input box.
    void ExpectInput(const QString& value);
    /// A file dialog; `filterIndex` counts from 1, 0 keeps the one offered. An empty path cancels it.
    void ExpectFile(const QString& path, int filterIndex = 0);

    /// Runs the event loop until everything expected has come; for dialogs that are opened by posted events.
    void WaitForAll();

    /// The texts of all message boxes so far.
    QStringList Messages;
    /// The entries of the last question or chooser.
    QStringList Choices;
    /// The path that the last file dialog proposed.
    QString ProposedFile;
    /// The kinds of file that the last file dialog answered by `ExpectFile` offered.
    QStringList ProposedFilters;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CExpectation {
        QString Description;
        std::function<bool(QDialog&)> Fits;
        std::function<void(QDialog&)> Answer;
    };

    void Add(const QString& description, std::function<bool(QDialog&)> fits, std::function<void(QDialog&)> answer);
    void Meet(QDialog& dialog);

    std::deque<CExpectation> FExpected;
    /// How many of the last expectations were made outside the answer that is running.
    size_t FOuterCount = 0;
    std::function<void(const std::exception&)> FPreviousHandler;
};

/// Clicks the form's button of that name; one that is hidden or disabled fails the test.
void ClickButton(QWidget& form, const QString& name);
