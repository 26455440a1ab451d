#pragma once

#include <QString>

/// The fields of the general page that a check can find fault with.
enum class TDocumentField { Date, Number, TermDays, TermDate, BankAccount, BankCode, Signer, Price, WorkKind };

/// What the checks must know of the card's controls.
struct CCardState {
    /// The term controls are on show, and not read-only on an agreement.
    bool TermRequired = true;
    /// Which of the term's two radio buttons is chosen; neither may be.
    bool TermInDays = false;
    bool TermToDate = false;
    /// The price edit is on show, and not read-only on an agreement.
    bool PriceRequired = true;
    bool PartiesEditable = true;
    /// The card's caption and an agreement's line about its contract; the action log quotes both.
    QString Caption;
    QString MainDocumentText;
};

/// The document card as the saver sees it.
class CSaverCard {
public:
    /// Brings the pending input of the parameter panel into the draft, stores the editors' shared options and runs
    /// `update_params`, provided that the parameters' or the e-documents' page is there.
    virtual void CommitParameters() = 0;
    virtual CCardState GetCardState() const = 0;
    /// Both bring the control's pages to the front and focus it. `fieldName` is a name as scripts give it, such as
    /// "person_address"; one that is unknown, or whose control is hidden, moves nothing.
    virtual void FocusField(TDocumentField field) = 0;
    virtual void FocusPersonField(const QString& fieldName, int side, int index) = 0;

protected:
    ~CSaverCard() = default;
};
