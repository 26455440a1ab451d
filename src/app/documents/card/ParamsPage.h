#pragma once

#include "Controls/pages/PageControlExt.h"

struct CCardDocument;
class CDocumentScript;
class TFrameDataSetParams;

/// The card's page with the extra parameters of the contract's work kind; it keeps `ExtParamsText` up to date.
class TParamsPage : public TTabSheet {
public:
    TParamsPage(TPageControlExt* pages, CCardDocument& card, CDocumentScript& script);

    /// Opens on a stored contract, which stays exactly as it was read.
    void ShowStoredValues();
    /// Builds the editors of the work kind just chosen, with initial values or with those typed so far.
    void ShowWorkKind(bool initialValues);
    void RunUpdateParams();
    /// Before a save: ends pending input and stores the editors' histories.
    void Commit();
    /// The values as the editors show them, in the form in which they write them: a stored "718.00" reads 718.
    QString GetShownValues() const;

    TNotifyEvent OnParamsChange;

private:
    void Rebuild();
    void TextParamsChanged();

    CCardDocument& FCard;
    CDocumentScript& FScript;
    TFrameDataSetParams* const FrameTextParams;
};
