/*
 * Opens the database error dialog for a range of failures and checks its texts, layout and
 * returned action. One helper feeds it a table of hand-made errors, the other an error raised by a
 * real server and one whose number depends on the server kind. Both register an answer first, then
 * show the dialog; the answer inspects it, keeps a picture and presses the button that closes it.
 * The same helpers serve two suites, which differ in the label put into the picture names.
 */
#include "CommonForms/DBMessageFrm.h"
#include "platform/mysql/UnifiedDBException.h"
#include "support/database/TestServer.h"
#include "support/forms/Dialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace {

struct CServerError {
    // Selects the explanation and also decides, through IsConnectionLost, which heading and
    // buttons the test uses.
    int Code;
    QString ServerText;
    QString Explained; ///< a part of the operator's explanation
};

const CServerError CommonErrors[] = {
    {1040, "Too many connections", "забагато програм"},
    {1045, "Access denied for user 'operator'@'localhost' (using password: YES)", "не прийняв ім'я користувача"},
    {1205, "Lock wait timeout exceeded; try restarting transaction", "не дочекався"},
    {1213, "Deadlock found when trying to get lock; try restarting transaction", "одночасно змінювали"},
    {2002, "Can't connect to server on '127.0.0.1' (115)", "не змогла з'єднатися"},
    {2003, "Can't connect to MySQL server on '10.0.0.7' (110)", "не змогла з'єднатися"},
    {2005, "Unknown server host 'db.office' (-2)", "не знайшла в мережі"},
    {2006, "Server has gone away", "закрив з'єднання"},
    {2013, "Lost connection to server during query", "обірвався, поки він виконував запит"},
};

/// The longest heading that the program gives this dialog.
const QString UnknownOutcome =
    "Зв'язок із сервером обірвався, коли документ уже записувався, тож невідомо, чи його збережено (договір від "
    "29.12.2026 №ЗУ-01-0001/26).\nВідновіть з'єднання, і програма перевірить, чим закінчився запис.";

// Formats a rectangle for failure messages, for example "10,20 300x40".
QString Text(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// The dialog, with room for a title bar, is no larger than the screen, and each of its labels and buttons shows the
/// whole of its text.
void ExpectWhollyShown(QDialog& form)
{
    // Sizes are final only once the window is on the screen. A failed ASSERT leaves this helper
    // only, and the calling test goes on.
    ASSERT_TRUE(WaitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }));
    const QSize room = form.screen()->availableGeometry().size();
    EXPECT_LE(form.width(), room.width());
    EXPECT_LE(form.height() + 2 * form.fontMetrics().height(), room.height())
        << form.height() << " of " << room.height();
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        // A hidden or empty label takes no part in the layout, so its size says nothing.
        if (!label->isVisibleTo(&form) || label->text().isEmpty())
            continue;
        // A label may sit inside a nested widget, so its corner is converted to the form's
        // coordinates before the comparison.
        const QRect place(label->mapTo(&form, QPoint()), label->size());
        EXPECT_TRUE(form.rect().contains(place)) << label->objectName() << " at " << Text(place);
        // The height of a wrapped label depends on the width it was given, so its plain size hint
        // would not tell whether lines are cut off.
        const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed) << label->objectName() << " " << label->width() << " wide";
    }
    for (const QPushButton* button : form.findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName();
    const auto* details = Find<QPlainTextEdit>(&form, "DetailsMemo");
    // The details can scroll, so two visible lines are enough.
    EXPECT_GE(details->viewport()->height(), 2 * details->fontMetrics().lineSpacing());
}

void ExpectEveryCommonErrorExplained(const QString& scale)
{
    CDialogs dialogs;
    for (const auto& [code, serverText, explained] : CommonErrors) {
        const EUnifiedDBException error(code, serverText, "select 1");
        // One flag sets the heading, the offer, the button pressed and the action expected, so
        // these stay consistent for each error.
        const bool lost = error.IsConnectionLost();
        // The answer captures the loop's variables by reference, which holds because the dialog is
        // shown and closed within the same pass.
        dialogs.Expect<TDBMessageForm>([&](TDBMessageForm& form) {
            const QString explanation = Find<QLabel>(&form, "ExplanationLabel")->text();
            EXPECT_TRUE(explanation.contains(explained)) << code << ": " << explanation;
            // The server's own words belong in the details, below the explanation and not in it.
            EXPECT_FALSE(explanation.contains(serverText)) << code;
            EXPECT_EQ(Find<QLabel>(&form, "MessageLabel")->text(), lost ? UnknownOutcome
                                                                        : "Помилка сервера. Запис "
                                                                          "припинено.");
            const QString details = Find<QPlainTextEdit>(&form, "DetailsMemo")->toPlainText();
            // For the first row this is "Помилка 1040: Too many connections"; more text may
            // follow.
            EXPECT_TRUE(details.startsWith(QString("Помилка %1: %2").arg(code).arg(serverText))) << details;
            ExpectWhollyShown(form);
            KeepPicture(&form, QString("database-error-%1-%2").arg(code).arg(scale));
            ClickButton(form, lost ? "BtnReconnect" : "BtnClose");
        });
        const TDBErrorAction action = TDBMessageForm::ShowDBError(
            lost ? UnknownOutcome : "Помилка сервера. Запис припинено.", {}, error, lost ? deoReconnect : deoNothing);
        EXPECT_EQ(action, lost ? deaReconnect : deaClose) << code;
    }
}

TEST(DBMessageOnScreen, ExplainsTheCommonErrorsAboveTheServersWords)
{
    // The argument sets no scale; it only goes into the picture names.
    ExpectEveryCommonErrorExplained("100");
}

TEST(DBMessageOnSmallScreen, ExplainsTheCommonErrorsAboveTheServersWords)
{
    ExpectEveryCommonErrorExplained("200");
}

/// What a save's failure shows for a transaction that the server ended for standing idle, and for a number that
/// MariaDB means otherwise than MySQL: each wholly, with the offer to reconnect where the link is lost.
void ExpectTheServersOwnCasesShown(const QString& scale)
{
    CTestServer& server = CTestServer::Instance();
    const std::unique_ptr<TDBConnection> link = server.CreateDatabase("idle");
    // The limit applies to this session alone and counts only while a transaction is open, so it
    // is set first and the transaction started next. Sleeping 2.5 seconds then passes the
    // one-second limit with room to spare.
    link->ExecSQL("set session idle_transaction_timeout=1");
    link->StartTransaction(1);
    QThread::msleep(2'500);
    // Stands until the server's error replaces it. If nothing is raised, code 0 fails the last
    // check of this function.
    EUnifiedDBException ended(0, "nothing raised");
    try {
        // The server has already closed the link, but the client learns of it only when it sends
        // the next statement.
        link->ExecSQL("select 1");
    } catch (const EUnifiedDBException& error) {
        ended = error;
    }
    // The second error names MariaDB explicitly because its number alone does not settle the
    // meaning.
    const std::pair<EUnifiedDBException, QString> cases[] = {
        {ended, "idle"},
        {EUnifiedDBException(4031, "Referenced trigger 'first' for the given action time and event type does not exist",
                             "create trigger second", TServerKind::MariaDB),
         "trigger"}};
    CDialogs dialogs;
    for (const auto& [error, name] : cases) {
        // Reconnecting is offered only for a lost link, and the answer below presses the matching
        // button.
        const TDBErrorOffer offer = error.IsConnectionLost() ? deoReconnect : deoNothing;
        dialogs.Expect<TDBMessageForm>([&](TDBMessageForm& form) {
            // Only the presence of an explanation is checked here, not its wording.
            EXPECT_FALSE(Find<QLabel>(&form, "ExplanationLabel")->text().isEmpty()) << name;
            ExpectWhollyShown(form);
            KeepPicture(&form, QString("database-error-%1-%2").arg(name, scale));
            ClickButton(form, offer == deoReconnect ? "BtnReconnect" : "BtnClose");
        });
        TDBMessageForm::ShowDBError("Помилка сервера. Запис припинено.", {}, error, offer);
    }
    // Checked last, so both dialogs are shown and their pictures kept even when the number
    // differs.
    EXPECT_EQ(ended.GetErrorCode(), 2006);
}

TEST(DBMessageOnScreen, ShowsTheServersOwnCasesWholly)
{
    ExpectTheServersOwnCasesShown("100");
}

TEST(DBMessageOnSmallScreen, ShowsTheServersOwnCasesWholly)
{
    ExpectTheServersOwnCasesShown("200");
}

} // namespace
