#pragma once

#include "CustomForms/InfoCustomFrm.h"
#include "app/reference/common/SaveFailures.h"

/// What the cards of an organisation and of a signer share: the mode, the buttons and the way they save.
class TRecordCardForm : public TInfoCustomForm {
    Q_OBJECT

public:
    /// Set before `ShowInfo`: a card that cannot save offers "Редагувати".
    bool AllowGotoEdit = false;
    /// The card was closed with that button.
    bool GotoEditRequested = false;

protected:
    explicit TRecordCardForm(QWidget* owner);

    /// False for a value that is no `TInfoEditMode`.
    bool SetEditMode(int mode);
    /// Sets the buttons up for the mode and shows the card.
    int ShowCard(QWidget* firstFocus);
    virtual TSaveAnswer Save() = 0;
    /// Focuses the control and raises.
    [[noreturn]] static void Refuse(QWidget* control, const QString& message);

    void BtnOkClick() override;

    int EditMode = IEM_View;
    /// A save of this card lost the answer to its commit, so what it wrote may be stored: closing the card then
    /// loses nothing that the operator could be sure of.
    bool SaveOutcomeUnknown = false;
    QPushButton* const GotoEditButton;

private:
    void GotoEditButtonClick();
};
