/*
 * Keeps a document's term in two linked forms, days and an end date, and writes both into the
 * card's `dbDocument`. Fill loads the controls from `dbDocumentCurrent`. A change by the user then
 * goes through ValueChange or DocTermChkClick to UpdateTerm, which takes the form chosen by the
 * radio buttons as the source and computes the other. SetTerm and ApplyDefault join the same path
 * from scripts. While FShowing is set, the change handlers return at once, so values set from code
 * do not start another round.
 */
#include "app/documents/card/general/TermControls.h"

#include "Common/VariantRoutines.h"
#include "Common/text/NumberWords.h"
#include "CustomForms/FormLayout.h"
#include "app/documents/card/CardDocument.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Variant.h"

#include <QBoxLayout>

namespace {

/// Null also when the days lead outside what a date field can show.
TDateTime DaysAfter(TDateTime start, int days)
{
    if (IS_DB_NULL(start) || IS_DB_NULL(days))
        return DB_NULL_DATE;
    const TDateTime finish = start + days;
    // The calendar test comes first, so only a real date gets decoded. From 1 March 2024, 30 days
    // give 31 March 2024, while -99999 days lead into 1750 and give null.
    return IsCalendarDate(finish) && DecodeDate(finish).Year >= 1800 ? finish : DB_NULL_DATE;
}

// The reverse of DaysAfter: 1 March to 31 March 2024 gives 30, and a finish before the start gives
// a negative number.
int DaysBetween(TDateTime start, TDateTime finish)
{
    return IS_DB_NULL(start) || IS_DB_NULL(finish) ? DB_NULL_INT : static_cast<int>(finish.Val - start.Val);
}

} // namespace

CTermControls::CTermControls(QWidget* parent, CCardDocument& card) : FParent(parent), FCard(card)
{
    DocTermDaysEdit->SetInputType(eitInteger);
    DocTermDaysEdit->SetOptions({eeReplaceDefWithEmpty});
    // An emptied box reads as null, which UpdateTerm then stores as no term.
    DocTermDaysEdit->EmptyAsInteger = DB_NULL_INT;
    DocTermDaysEdit->SetMaxLength(6);
    SetWidthInChars(DocTermDaysEdit, 5);
    DocTermPanel->setLayout(Flush(Row({DocTermDaysRB, DocTermDaysLabel, DocTermDaysEdit, "кал.днів", Gap(2),
                                       DocTermDateRB, DocTermDateLabel, DocTermDatePicker})));
    // Unticking the box hides the panel, but its room stays reserved so that the row does not
    // shift.
    QSizePolicy keepsItsRoom = DocTermPanel->sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    DocTermPanel->setSizePolicy(keepsItsRoom);

    DocTermChk->OnClick = [this] { DocTermChkClick(); };
    DocTermDaysEdit->OnChange = [this] { ValueChange(DocTermDaysRB); };
    DocTermDatePicker->OnChange = [this] { ValueChange(DocTermDateRB); };
}

QLayout* CTermControls::MakeRow()
{
    return Row({DocTermChk, DocTermLabel, DocTermPanel});
}

void CTermControls::Fill()
{
    const CDBDocument& current = FCard.dbDocumentCurrent;
    const bool editable = FCard.TermsEditable();
    const bool optional = FCard.AgreementTermsEditable;
    {
        const CScopedValue showing(FShowing, true);
        DocTermChk->setVisible(optional);
        DocTermLabel->setVisible(!optional);
        DocTermChk->SetChecked(optional && !(IS_DB_NULL(current.dc_term) && IS_DB_NULL(current.dc_date_finish)));
        // Days take precedence when the document has both values; the date button is checked only
        // for an end date without days.
        DocTermDaysRB->setChecked(!IS_DB_NULL(current.dc_term));
        DocTermDateRB->setChecked(IS_DB_NULL(current.dc_term) && !IS_DB_NULL(current.dc_date_finish));
        DocTermDaysEdit->SetAsInteger(current.dc_term);
        DocTermDatePicker->SetDate(current.dc_date_finish);
    }
    DocTermDaysEdit->SetReadOnly(!editable);
    DocTermDatePicker->SetReadOnly(!editable);
    for (QRadioButton* button : {DocTermDaysRB, DocTermDateRB}) {
        button->setEnabled(editable);
        button->setVisible(editable);
    }
    for (QLabel* label : {DocTermDaysLabel, DocTermDateLabel})
        label->setVisible(!editable);
    // Has to run before UpdateTerm below, which writes into `dbDocument` and could wipe out the
    // difference that this label reports.
    ShowOriginalTerm();

    if (optional)
        DocTermChkClick();
    else if (FCard.EditMode == DEM_New_From_Project)
        UpdateTerm(); // the project may have got its date only now
}

void CTermControls::ShowOriginalTerm()
{
    const CDBDocument& own = FCard.dbDocument;
    const CDBDocument& current = FCard.dbDocumentCurrent;
    QString text = "Термін дії згідно оригінального договору: ";
    if (!IS_DB_NULL(own.dc_term))
        text += QString::number(own.dc_term) + ChoosePluralForm(own.dc_term, " кал.день", " кал.дні", " кал.днів");
    if (!IS_DB_NULL(own.dc_date_finish))
        text += " (до " + DateToStr(own.dc_date_finish) + ")";
    ShowOriginal(DocTermOriginalLabel, own.dc_term != current.dc_term || own.dc_date_finish != current.dc_date_finish,
                 text);
}

void CTermControls::UpdateTerm()
{
    CDBDocument& document = FCard.dbDocument;
    const TDateTime start = FCard.IsAgreement() ? FCard.dbMainDocument.dc_date : document.dc_date;
    const CScopedValue showing(FShowing, true);
    // The test is isHidden because isVisible is also false while a parent is not shown, and the
    // term would then be cleared.
    if (DocTermPanel->isHidden() || !(DocTermDaysRB->isChecked() || DocTermDateRB->isChecked())) {
        document.dc_term = DB_NULL_INT;
        document.dc_date_finish = DB_NULL_DATE;
    } else if (DocTermDaysRB->isChecked()) {
        document.dc_term = DocTermDaysEdit->GetAsInteger();
        document.dc_date_finish = DaysAfter(start, document.dc_term);
        DocTermDatePicker->SetDate(document.dc_date_finish);
    } else {
        document.dc_date_finish = DocTermDatePicker->GetDate();
        document.dc_term = DaysBetween(start, document.dc_date_finish);
        DocTermDaysEdit->SetAsInteger(document.dc_term);
    }
}

void CTermControls::ApplyDefault()
{
    const QString expression = FCard.GetWorkKindParam("term_default");
    if (expression.isEmpty())
        return;
    const Variant term = FCard.RunScriptCheck(expression, FCard.WorkKindHasNoProjects());
    // Null passes and clears the term, a date or a count such as 30 is taken over, and -5 leaves
    // the term as it was.
    if (term.IsNullOrEmpty() || term.Type() == varDate || VariantToIntDef(term, DB_NULL_INT) >= 0)
        SetTerm(term);
}

void CTermControls::SetTerm(const Variant& term)
{
    const CScopedValue showing(FShowing, true);
    if (term.Type() == varDate) {
        DocTermDatePicker->SetDate(term.ToDateTime());
        DocTermDateRB->setChecked(true);
    } else {
        DocTermDaysEdit->SetAsInteger(VariantToIntDef(term, DB_NULL_INT));
        DocTermDaysRB->setChecked(true);
    }
    UpdateTerm();
}

void CTermControls::DocTermChkClick()
{
    if (FShowing)
        return;
    // UpdateTerm looks at the panel's visibility, so this comes first. Hiding clears the
    // document's term but not the edits, so ticking again brings the same term back.
    DocTermPanel->setVisible(DocTermChk->GetChecked());
    UpdateTerm();
}

void CTermControls::ValueChange(QRadioButton* owner)
{
    if (FShowing || !IsEditable())
        return;
    // The button must be checked first, since UpdateTerm reads it to learn which of the two values
    // is the source.
    owner->setChecked(true);
    UpdateTerm();
}
