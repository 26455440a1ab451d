/*
 * Runs the modal dialog in which one e-document is filled in and checked. The constructor collects
 * the copies, then SetupNew or SetupEdit points EDocIndex at the edited entry and hands over to
 * Run. From there a change in a control goes into the copies, the copies go to the script's
 * processor, and the parameter panel is recalculated from them. Edited and ParamsText are valid
 * only once EDocIndex is set. The result members are filled after a confirmed dialog and are
 * otherwise left untouched.
 */
#include "app/documents/card/edocs/MorvekInfoEDocumentFrm.h"

#include "Common/VariantRoutines.h"
#include "Common/controls/ControlUtils.h"
#include "CommonForms/FileDialogFactory.h"
#include "app/data/Caches.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/card/DocumentScript.h"
#include "app/documents/card/PanelValues.h"
#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/values/ScriptExpression.h"
#include "app/printing/values/ValueProcessorsLib.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/ui/FontStyles.h"
#include "platform/ui/Hints.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

namespace {

// Throwing leaves BtnOkClick before it sets the modal result, so the dialog is not confirmed and
// the focus is already on the field to correct.
[[noreturn]] void Refuse(QWidget* control, const QString& message)
{
    FocusControlSafe(control);
    throw Exception(message);
}

} // namespace

TInfoEDocumentForm::TInfoEDocumentForm(QWidget* owner, const CCardDocument& card, CDocumentScript& script)
    : TInfoCustomForm(owner), Card(card), FScript(script)
{
    setObjectName("InfoEDocumentForm");
    setWindowTitle("Електронний документ");
    Arrange();
    DocCopy = card.CollectDocument(CustomersCopy, card.WorkKindHasNoProjects());
    card.CollectEDocuments(EDocList, EDocParamsList);
    script.Serve(*FrameTextParams);
    // ParamsChanged writes through EDocIndex, which is -1 until one of the Setup methods runs, so
    // the panel must not change before that.
    FrameTextParams->OnParamChange = [this](auto...) { ParamsChanged(); };
}

TInfoEDocumentForm::~TInfoEDocumentForm()
{
    // The panel outlives the lists that its handler works on.
    FrameTextParams->OnParamChange = nullptr;
}

void TInfoEDocumentForm::Arrange()
{
    // An empty choice has to read as null, because CheckFields tests the selected kind with
    // IS_DB_NULL.
    EDKindCombo->EmptyItemId = DB_NULL_INT;
    EDNumberEdit->SetMaxLength(255);
    SetTabStop(FileEdit, false);
    SetHint(FileSelBtn, "Вибрати pdf з зображенням документу");
    SetHint(FileClearBtn, "Прибрати pdf з зображенням документу");
    SetContent(Column(
        {Fields(
             {{MakeLabel(this, "EDKindLabel", "Вид документу"), EDKindCombo},
              {MakeLabel(this, "EDNumberLabel", "№ документу"),
               Row({Grow(EDNumberEdit), MakeLabel(this, "EDDateLabel", "Дата"), EDDatePicker, Gap(), EDCanceledChk})},
              {MakeLabel(this, "FileLabel", "Файл зображення:"), Row({Grow(FileEdit), FileSelBtn, FileClearBtn})}}),
         Grow(Group(this, "ParamsPanel", "Параметри:", Column({FrameTextParams})))}));
    SetFormSize({640, 360}, {620, 350});
}

// The file is asked for before the dialog appears; giving up that choice still opens the dialog,
// without an image. A null kind is replaced only when exactly one kind exists, otherwise the
// operator chooses.
bool TInfoEDocumentForm::SetupNew(int kind)
{
    ShowImageFile({});
    if (!Card.DisableImages)
        FileSelBtnClick();
    // Taken before the lists grow, so it is the place of the new entry: with three e-documents it
    // is 3. Both lists must grow together, since one index serves them.
    EDocIndex = static_cast<int>(EDocList.size());
    EDocList.emplace_back().ed_id = 0;
    EDocParamsList.emplace_back();
    if (kind >= 1)
        Edited().ed_kind = kind;
    else if (IS_DB_NULL(kind) && EDocumentKinds.size() == 1)
        Edited().ed_kind = EDocumentKinds[0].ek_id;
    return Run(false);
}

// An unknown ed_id answers false without showing anything, which the caller cannot tell from a
// cancelled dialog.
bool TInfoEDocumentForm::SetupEdit(int ed_id, const QString& imageFile)
{
    const auto found = std::ranges::find(EDocList, ed_id, &CDBEDocument::ed_id);
    if (found == EDocList.end())
        return false;
    EDocIndex = static_cast<int>(found - EDocList.begin());
    ShowImageFile(imageFile);
    return Run(true);
}

bool TInfoEDocumentForm::Run(bool initParams)
{
    RefreshDocProcessor();
    FScript.GetProcessor().SetVariable("edoc_index", EDocIndex);
    // Clears the variable however Run ends, by confirmation, cancelling or an exception, so later
    // scripts do not see the index of a closed dialog.
    const CScopeExit reset([this] { FScript.GetProcessor().SetVariable("edoc_index", Null()); });
    FillControls();

    // Kept aside because RebuildKindParams ends in ParamsChanged, which overwrites ParamsText with
    // the values of the freshly built panel. The stored text is then put back and read into the
    // panel.
    const QString stored = ParamsText();
    RebuildKindParams(false, initParams);
    ParamsText() = stored;
    RefreshDocProcessor();
    ReadPanelValues(*FrameTextParams, stored, true);
    FrameTextParams->FrameResize();

    FocusControlSafe(IS_DB_NULL(Edited().ed_kind) ? static_cast<QWidget*>(EDKindCombo) : EDNumberEdit);
    if (ShowModal() != mrOk)
        return false;
    EDocResult = Edited();
    EDocResult.ed_dc_id = Card.dbDocument.dc_id;
    EDocResult.ed_number = Trim(EDNumberEdit->GetText());
    EDocResultParams = ParamsText();
    EDocResultFile = ImageFile;
    return true;
}

// The handlers are attached after the controls have their values, so filling them does not rebuild
// or recalculate the panel. For the same reason EDCanceledChkClick is called directly, to set the
// font.
void TInfoEDocumentForm::FillControls()
{
    for (const CDBEDocumentKind& kind : EDocumentKinds)
        EDKindCombo->Items.AddObject(kind.ek_name, kind.ek_id);
    EDKindCombo->SetItemId(Edited().ed_kind);
    EDNumberEdit->SetText(Edited().ed_number);
    EDDatePicker->SetDate(Edited().ed_date);
    EDCanceledChk->SetChecked(Edited().ed_canceled);
    EDCanceledChkClick();
    FileSelBtn->setEnabled(!Card.DisableImages);

    EDKindCombo->OnChange = [this] { EDKindComboChange(); };
    EDNumberEdit->OnChange = [this] {
        Edited().ed_number = Trim(EDNumberEdit->GetText());
        RunUpdateParams();
    };
    EDDatePicker->OnChange = [this] {
        Edited().ed_date = EDDatePicker->GetDate();
        RunUpdateParams();
    };
    EDCanceledChk->OnClick = [this] { EDCanceledChkClick(); };
}

// The result is taken from ImageFile and not from the edit, so the text shown for a missing image
// cannot be returned as a path.
void TInfoEDocumentForm::ShowImageFile(const QString& imageFile)
{
    ImageFile = imageFile;
    FileEdit->SetText(imageFile.isEmpty() ? "<<Зображення відсутнє>>" : imageFile);
    FileClearBtn->setEnabled(!imageFile.isEmpty());
}

void TInfoEDocumentForm::FileSelBtnClick()
{
    if (CFileDialogFactory::ExecuteOpen("ReadDocPDF"))
        ShowImageFile(CFileDialogFactory::GetFileName());
}

void TInfoEDocumentForm::EDKindComboChange()
{
    const int kind = EDKindCombo->GetItemId();
    // The exchange stores the new kind and yields the old one. Going from kind 2 to 5 drops the
    // panel's values and initialises the new parameters; choosing 5 again keeps the values and
    // initialises nothing.
    const bool changed = std::exchange(Edited().ed_kind, kind) != kind;
    RefreshDocProcessor();
    RebuildKindParams(!changed, changed);
}

void TInfoEDocumentForm::EDCanceledChkClick()
{
    Edited().ed_canceled = EDCanceledChk->GetChecked();
    SetFontStyles(EDCanceledChk, Edited().ed_canceled ? TFontStyles{fsBold} : TFontStyles{});
    RefreshDocProcessor();
}

void TInfoEDocumentForm::RebuildKindParams(bool keep, bool initParams)
{
    // Brings a value still being typed into the panel before it is read. The values must be read
    // before RebuildPanel replaces the parameters.
    FrameTextParams->CommitEditors(false);
    const QString previous = keep ? GetPanelValues(*FrameTextParams) : QString();
    RebuildPanel(*FrameTextParams, GetEDocKindTextParams(EDKindCombo->GetItemId(), Card.dbDocument.dc_wk_id));
    ReadPanelValues(*FrameTextParams, previous, previous.isEmpty());
    if (initParams)
        FrameTextParams->InitValues();
    ParamsChanged();
}

void TInfoEDocumentForm::ParamsChanged()
{
    FrameTextParams->CommitEditors(false);
    ParamsText() = GetPanelValues(*FrameTextParams);
    RunUpdateParams();
}

// The processor is refreshed first so that the update works from the latest fields, and again
// afterwards so that later scripts see the recalculated parameters. When RunPanelUpdate answers
// false, ParamsText stays as it was.
void TInfoEDocumentForm::RunUpdateParams()
{
    RefreshDocProcessor();
    if (!RunPanelUpdate(*FrameTextParams))
        return;
    ParamsText() = GetPanelValues(*FrameTextParams);
    RefreshDocProcessor();
}

void TInfoEDocumentForm::RefreshDocProcessor()
{
    FScript.GetProcessor().SetDocument(DocCopy, CustomersCopy, Card.ExtParamsText, EDocList, EDocParamsList);
}

void TInfoEDocumentForm::BtnOkClick()
{
    CommitPanel(*FrameTextParams);
    CheckFields();
    if (ScriptAccepts())
        SetModalResult(mrOk);
}

void TInfoEDocumentForm::CheckFields()
{
    if (IS_DB_NULL(EDKindCombo->GetItemId()))
        Refuse(EDKindCombo, "Не вибрано вид електронного документу");
    const CDBEDocumentKind kind = FindEDocumentKind(EDocumentKinds, EDKindCombo->GetItemId());
    if (kind.ek_needs_number && Trim(EDNumberEdit->GetText()).isEmpty())
        Refuse(EDNumberEdit, "Не вказано номер електронного документу");
    // Read from the picker once more, so the check and the result use the date it holds now. A
    // number of nothing but spaces counts as missing above.
    Edited().ed_date = EDDatePicker->GetDate();
    if (kind.ek_needs_date && IS_DB_NULL(Edited().ed_date))
        Refuse(EDDatePicker, "Не вказано дату електронного документу");
}

/// A script that refuses tells the operator why.
bool TInfoEDocumentForm::ScriptAccepts()
{
    // A project, or a card whose script does not contain the function's name, is accepted without
    // evaluation. The name is sought as plain text, so a mention in a script comment also leads to
    // evaluation.
    const QString script = Card.GetDocumentScript();
    if (Card.dbDocument.dc_state == DB_DC_STATE_PROJECT || !script.contains("funcCheckEDocParameters"))
        return true;
    CValueProcessorDoc values(DocCopy, CustomersCopy, Card.ExtParamsText, EDocList, EDocParamsList,
                              GetValueProcessorsLib()->GetFirst());
    values.SetVariable("is_creating_doc", Card.IsCreationMode());
    values.SetVariable("edoc_index", EDocIndex);
    // The script gets the index through the variable set above. A result that cannot be read as a
    // boolean counts as a refusal.
    return VariantToBoolDef(EvaluateScriptExpression("funcCheckEDocParameters(<edoc_index>)", &values, script), false);
}
