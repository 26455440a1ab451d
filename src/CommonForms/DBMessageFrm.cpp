/*
 * Shows a database failure in three layers: a bold headline, an explanation for the operator where
 * there is one, and the server's own message with the query for the administrator. ShowDBError
 * settles the headline and caption, runs the form modally and returns its result as the operator's
 * answer. That works because each button closes the form with a TDBErrorAction value, and those
 * values are modal results.
 */
#include "CommonForms/DBMessageFrm.h"

#include "Common/localization/Localization.h"
#include "CommonForms/DBErrorExplanations.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/ui/FontStyles.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The headline when neither the caller nor the exception brings a usable one. The tests run in
// order, so a lost link wins if several hold.
QString DescribeKind(const EUnifiedDBException& error)
{
    if (error.IsConnectionLost())
        return Localize("Немає зв'язку з сервером бази даних.");
    if (error.IsAccessDenied())
        return Localize("Сервер бази даних відмовив у доступі.");
    if (error.IsLockConflict())
        return Localize("Ці дані саме змінює інший оператор. Спробуйте ще раз.");
    return Localize("Сервер бази даних не зміг виконати запит.");
}

// The query is left out when the link was lost, since its text then says nothing about the cause.
QString Details(const EUnifiedDBException& error)
{
    // The number is filled in before the server's message is appended, so a percent sign in that
    // message cannot be taken for a marker.
    QString details = Localize("Помилка %1: ").arg(error.GetErrorCode()) + error.GetServerMessage();
    if (!error.GetSQL().isEmpty() && !error.IsConnectionLost())
        details += "\n\n" + error.GetSQL();
    return details;
}

// IDI_ERROR and any unlisted value get the critical picture.
QStyle::StandardPixmap PictureOf(TSystemIcon icon)
{
    switch (icon) {
    case IDI_QUESTION:
        return QStyle::SP_MessageBoxQuestion;
    case IDI_WARNING:
        return QStyle::SP_MessageBoxWarning;
    case IDI_INFORMATION:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_MessageBoxCritical;
    }
}

} // namespace

TDBErrorAction TDBMessageForm::ShowDBError(const QString& message, const QString& caption,
                                           const EUnifiedDBException& error, TDBErrorOffer offer, TSystemIcon icon)
{
    // A message that merely wraps the server's text is no headline: "Query failed: Duplicate
    // entry" contains "Duplicate entry", so DescribeKind replaces it, and the original still
    // appears in the details.
    const bool hasOwnMessage = !error.Message.contains(error.GetServerMessage());
    const QString fallback = hasOwnMessage ? error.Message : DescribeKind(error);
    TDBMessageForm form(message.isEmpty() ? fallback : message, error, offer, icon);
    form.setWindowTitle(caption.isEmpty() ? Localize("Error") : caption);
    return static_cast<TDBErrorAction>(form.ShowModal());
}

TDBMessageForm::TDBMessageForm(const QString& message, const EUnifiedDBException& error, TDBErrorOffer offer,
                               TSystemIcon icon)
{
    constexpr int iconSize = 48;
    setObjectName("DBMessageForm");
    QLabel* picture = MakeLabel(this, "IconImage");
    picture->setPixmap(style()->standardIcon(PictureOf(icon)).pixmap(iconSize));
    QLabel* messageLabel = MakeLabel(this, "MessageLabel", message);
    messageLabel->setWordWrap(true);
    SetFontStyles(messageLabel, {fsBold});
    // The operator's words first; the server's own, in its language, are for whoever looks after it.
    QLabel* explanation = MakeLabel(this, "ExplanationLabel", ExplainDBError(error));
    explanation->setWordWrap(true);
    // Hidden when there is no explanation, so that an empty label takes no place in the layout.
    explanation->setHidden(explanation->text().isEmpty());
    // Made before the details memo: Qt's default tab order follows creation, so Tab meets the
    // buttons first.
    QLayout* buttons = MakeButtons(offer);
    auto* details = Make<QPlainTextEdit>(this, "DetailsMemo", Details(error));
    details->setReadOnly(true);
    details->setTabChangesFocus(true);
    QLabel* detailsCaption = MakeLabel(this, "DetailsLabel", Localize("Відомості для адміністратора:"), details);

    setLayout(Column({Row({Column({picture, Spring()}), Gap(6),
                           Grow(Column({messageLabel, Gap(4), explanation, Gap(4), detailsCaption, Grow(details)}))}),
                      Gap(4), buttons}));
    SetFormSize({580, 300});
}

// The answers depend on the offer, but Close is added in every case, so the list is never empty.
QLayout* TDBMessageForm::MakeButtons(TDBErrorOffer offer)
{
    QList<QPushButton*> buttons;
    if (offer == deoReconnect) {
        buttons << MakeResultButton("BtnReconnect", Localize("&Відновити з'єднання"), deaReconnect)
                << MakeResultButton("BtnDisconnect", Localize("Від&ключитися"), deaDisconnect);
    } else if (offer == deoConnect) {
        buttons << MakeResultButton("BtnConnect", Localize("&Підключитися..."), deaConnect);
    }
    buttons << MakeResultButton("BtnClose", Localize("Close"), deaClose);
    // Enter takes the most helpful answer: reconnect or connect if offered, otherwise Close.
    buttons.first()->setDefault(true);
    QBoxLayout* row = Row({Spring()});
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}
