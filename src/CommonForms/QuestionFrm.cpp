/*
 * Asks a question in a modal form and returns the position of the chosen answer. ShowQuestion lets
 * one of the two Offer methods build the choices; a click, a double click or the confirm button
 * then ends in Answer, which stores the position and closes the form with mrOk. With any other
 * modal result ShowQuestion returns -1, whatever was marked.
 */
#include "CommonForms/QuestionFrm.h"

#include "Common/localization/Localization.h"

#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int MaxButtons = 16;

} // namespace

int TQuestionForm::ShowQuestion(const QString& prompt, const QString& caption, const QStringList& choices,
                                int defaultIndex, TQuestionStyle style, const QList<QIcon>& pictures)
{
    TQuestionForm form;
    form.setObjectName("QuestionForm");
    form.setWindowTitle(caption);
    QLabel* promptLabel = MakeLabel(&form, "PromptLabel", prompt);
    promptLabel->setWordWrap(true);
    SetMinimumWidthInChars(promptLabel, 44);
    // Buttons need both the style and a small enough number: 16 choices with qsButtons get
    // buttons, 17 get the list.
    QLayout* offer = style == qsButtons && choices.size() <= MaxButtons
                         ? form.OfferAsButtons(choices, pictures, defaultIndex)
                         : form.OfferAsList(choices, pictures, defaultIndex);
    form.setLayout(Column({promptLabel, Grow(offer)}));
    return form.ShowModal() == mrOk ? form.FAnswer : -1;
}

QLayout* TQuestionForm::OfferAsList(const QStringList& choices, const QList<QIcon>& pictures, int defaultIndex)
{
    auto* list = Make<QListWidget>(this, "ChoiceList");
    list->setWordWrap(true);
    list->setSpacing(2);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetMinimumWidthInChars(list, 64);
    // Long choices, such as bank accounts, are read best on one line each, as far as the screen allows.
    int widest = 0;
    for (int index = 0; index < choices.size(); ++index) {
        // value() gives an empty icon past the end, so `pictures` may be shorter than `choices` or
        // empty.
        list->addItem(new QListWidgetItem(pictures.value(index), choices[index]));
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(choices[index]));
    }
    const int room = screen()->availableSize().width() * 3 / 4;
    const int frame = 2 * (list->frameWidth() + list->spacing()) + list->iconSize().width() + 24;
    // On a screen 1920 wide `room` is 1440: a row that needs 1600 gets 1440 and wraps, as the
    // horizontal scroll bar is off.
    list->setMinimumWidth(std::max(list->minimumWidth(), std::min(widest + frame, room)));
    list->setCurrentRow(defaultIndex);
    // Without a preselection no row is marked either: a list given the focus would mark its first row as current,
    // which looks chosen, and the first Down would then skip it.
    if (defaultIndex < 0)
        list->setCurrentIndex({});

    // The current row is no answer, only the selected one.
    const auto answerSelected = [this, list] { Answer(list->row(list->selectedItems().value(0))); };
    QPushButton* ok = MakeButton(this, "BtnOk", Localize("Вибрати"), answerSelected);
    ok->setDefault(true);
    const auto updateOk = [ok, list] { ok->setEnabled(!list->selectedItems().isEmpty()); };
    // Called once by hand, because the signal tells only of later changes.
    updateOk();
    connect(list, &QListWidget::itemSelectionChanged, this, updateOk);
    connect(list, &QListWidget::itemDoubleClicked, this, answerSelected);
    return Column({Grow(list), Row({Spring(), ok, MakeResultButton("BtnCancel", Localize("Cancel"), mrCancel)})});
}

QLayout* TQuestionForm::OfferAsButtons(const QStringList& choices, const QList<QIcon>& pictures, int defaultIndex)
{
    QBoxLayout* buttons = Column({});
    for (int index = 0; index < choices.size(); ++index) {
        // A single & would be taken for a shortcut mark; "A & B" is passed as "A && B" and shows
        // as "A & B".
        const QString caption = QString(choices[index]).replace('&', "&&");
        QPushButton* button =
            MakeButton(this, QString("ChoiceBtn%1").arg(index), caption, [this, index] { Answer(index); });
        button->setIcon(pictures.value(index));
        // Here the preselection is the keyboard focus; -1 matches no index.
        if (index == defaultIndex)
            button->setFocus();
        buttons->addWidget(button);
    }
    return Column(
        {buttons, Gap(6), Spring(), Row({Spring(), MakeResultButton("BtnCancel", Localize("Cancel"), mrCancel)})});
}

// A negative index comes from a list without a selected row; it leaves the form open.
void TQuestionForm::Answer(int index)
{
    FAnswer = index;
    if (index >= 0)
        SetModalResult(mrOk);
}
