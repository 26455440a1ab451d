#pragma once

#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "app/documents/card/CardParts.h"
#include "platform/ui/Widgets.h"

#include <QLabel>
#include <QRadioButton>

struct CCardDocument;
class Variant;

/// The document's term, given in days or as an end date; the other of the two follows. An agreement counts from its
/// contract's date, and has a term only while its box is ticked.
class CTermControls {
    QWidget* const FParent;
    CCardDocument& FCard;

public:
    CTermControls(QWidget* parent, CCardDocument& card);

    QLayout* MakeRow();
    void Fill();
    /// Computes `dc_term` and `dc_date_finish` from the controls and the document's date.
    void UpdateTerm();
    /// The work kind's `term_default`, if it has one.
    void ApplyDefault();
    /// From a script: a number of days, an end date, or Null for no term.
    void SetTerm(const Variant& term);
    bool IsEditable() const { return !DocTermPanel->isHidden() && !DocTermDaysEdit->GetReadOnly(); }

    TCheckBoxExt* const DocTermChk = new TCheckBoxExt(FParent, "DocTermChk", "Термін дії договору");
    QLabel* const DocTermLabel = MakeLabel(FParent, "DocTermLabel", "Термін дії договору");
    QWidget* const DocTermPanel = Make<QWidget>(FParent, "DocTermPanel");
    QRadioButton* const DocTermDaysRB = Make<QRadioButton>(DocTermPanel, "DocTermDaysRB", QString("на"));
    TEditExt* const DocTermDaysEdit = new TEditExt(DocTermPanel, "DocTermDaysEdit");
    QRadioButton* const DocTermDateRB = Make<QRadioButton>(DocTermPanel, "DocTermDateRB", QString("до"));
    TDateExt* const DocTermDatePicker = MakeDatePicker(DocTermPanel, "DocTermDatePicker");
    QLabel* const DocTermOriginalLabel = MakeOriginalLabel(FParent, "DocTermOriginalLabel");

private:
    void DocTermChkClick();
    void ValueChange(QRadioButton* owner);
    void ShowOriginalTerm();

    /// In place of the radio buttons while the term is read-only.
    QLabel* const DocTermDaysLabel = MakeLabel(DocTermPanel, "DocTermDaysLabel", "на");
    QLabel* const DocTermDateLabel = MakeLabel(DocTermPanel, "DocTermDateLabel", "до");
    /// The controls are being set from code.
    bool FShowing = false;
};
