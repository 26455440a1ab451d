/*
 * Keeps the editors of the work kind's description in step with `ExtParamsText`. A change reported
 * by the panel is committed, written to the card as text and then announced through
 * `OnParamsChange`; RunUpdateParams updates the card without the announcement. Both ways of
 * filling the page go through Rebuild, which decides how the editors start.
 */
#include "app/documents/card/ParamsPage.h"

#include "CustomForms/FormLayout.h"
#include "Frames/params/FramDataSetParams.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/card/DocumentScript.h"
#include "app/documents/card/PanelValues.h"
#include "platform/runtime/ScopeExit.h"

#include <QBoxLayout>

TParamsPage::TParamsPage(TPageControlExt* pages, CCardDocument& card, CDocumentScript& script)
    : TTabSheet(pages, "ParamsTabSheet", "Додаткові параметри"), FCard(card), FScript(script),
      FrameTextParams(new TFrameDataSetParams(this, "FrameTextParams"))
{
    setLayout(Column({FrameTextParams}));
    script.Serve(*FrameTextParams);
    FrameTextParams->OnParamChange = [this](auto...) { TextParamsChanged(); };
}

void TParamsPage::ShowStoredValues()
{
    FrameTextParams->SetReadOnly(!FCard.MainTermsEditable);
    {
        // What a script makes of the editors' first values must not replace the stored price or term.
        const CScopedValue locked(FScript.ScriptWriteBackLocked, true);
        Rebuild();
        ReadPanelValues(*FrameTextParams, {}, true);
    }
    ReadPanelValues(*FrameTextParams, FCard.ExtParamsText, true);
    FrameTextParams->FrameResize();
    if (FrameTextParams->EditorCount() == 0 && FrameTextParams->GetReadOnly())
        SetTabVisible(false);
}

void TParamsPage::ShowWorkKind(bool initialValues)
{
    FrameTextParams->CommitEditors(false);
    const QString typed = initialValues ? QString() : GetPanelValues(*FrameTextParams);
    Rebuild();
    // An empty `typed` must not empty the editors just built, so it turns `keepMissing` on; a
    // project keeps starting values for parameters that were not typed.
    ReadPanelValues(*FrameTextParams, typed, typed.isEmpty() || FCard.IsProject());
    if (initialValues)
        FrameTextParams->InitValues();
    TextParamsChanged();
}

void TParamsPage::Rebuild()
{
    const QString description = FCard.GetWorkKind().wk_text_params;
    SetTabVisible(!description.isEmpty());
    // First values are for creation modes and for projects whose main terms can be edited.
    // Elsewhere the editors start without values, so a parameter that the stored text lacks is not
    // filled in unasked.
    if (!FCard.IsCreationMode() && !(FCard.IsProject() && FCard.MainTermsEditable))
        return RebuildPanel(*FrameTextParams, description);
    FrameTextParams->Clear();
    FrameTextParams->RebuildAndInit(description);
}

void TParamsPage::TextParamsChanged()
{
    FrameTextParams->CommitEditors(false);
    FCard.ExtParamsText = GetPanelValues(*FrameTextParams);
    Notify(OnParamsChange);
}

void TParamsPage::RunUpdateParams()
{
    if (RunPanelUpdate(*FrameTextParams))
        FCard.ExtParamsText = GetPanelValues(*FrameTextParams);
}

void TParamsPage::Commit()
{
    CommitPanel(*FrameTextParams);
}

QString TParamsPage::GetShownValues() const
{
    return GetPanelValues(*FrameTextParams);
}
