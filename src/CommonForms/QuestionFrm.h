#pragma once

#include "CustomForms/CustomSearchFrm.h"

#include <QIcon>

/// How the choices of a question are offered.
enum TQuestionStyle {
    qsButtons = 0,      ///< a button for each; one click answers
    qsList = 0x3000001, ///< a list from which one entry is chosen
};

/// A question with a number of prepared answers.
class TQuestionForm : public TCustomSearchForm {
    Q_OBJECT

public:
    /// The index of the chosen answer, or -1 when the question was cancelled. `defaultIndex` -1 preselects none.
    /// More answers than fit as buttons are offered as a list.
    static int ShowQuestion(const QString& prompt, const QString& caption, const QStringList& choices,
                            int defaultIndex = -1, TQuestionStyle style = qsList, const QList<QIcon>& pictures = {});

private:
    TQuestionForm() = default;

    QLayout* OfferAsList(const QStringList& choices, const QList<QIcon>& pictures, int defaultIndex);
    QLayout* OfferAsButtons(const QStringList& choices, const QList<QIcon>& pictures, int defaultIndex);
    void Answer(int index);

    int FAnswer = -1;
};
