#pragma once

#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "CustomForms/InfoCustomFrm.h"
#include "Frames/params/FramDataSetParams.h"
#include "app/data/Records.h"
#include "app/documents/card/CardParts.h"
#include "app/reference/common/IdEdits.h"

struct CCardDocument;
class CDocumentScript;

/// Creates or edits one e-document of a document card. It works on copies, which it shows to the card's script in
/// place of the draft: the caller prepares that script and keeps it frozen meanwhile.
class TInfoEDocumentForm : public TInfoCustomForm {
    Q_OBJECT

public:
    TInfoEDocumentForm(QWidget* owner, const CCardDocument& card, CDocumentScript& script);
    ~TInfoEDocumentForm() override;

    /// Both run the dialog and answer true when the operator confirmed. `kind` may be null; `imageFile` is the
    /// e-document's entry of `EDocFiles`.
    bool SetupNew(int kind);
    bool SetupEdit(int ed_id, const QString& imageFile);

    CDBEDocument EDocResult;
    QString EDocResultParams;
    /// Empty, `StoredImageMarker` or a path.
    QString EDocResultFile;

private:
    void Arrange();
    bool Run(bool initParams);
    void FillControls();
    void ShowImageFile(const QString& imageFile);
    void FileSelBtnClick();
    void EDKindComboChange();
    void EDCanceledChkClick();

    void RebuildKindParams(bool keep, bool initParams);
    void ParamsChanged();
    void RunUpdateParams();
    void RefreshDocProcessor();

    void BtnOkClick() override;
    void CheckFields();
    bool ScriptAccepts();

    CDBEDocument& Edited() { return EDocList[EDocIndex]; }
    QString& ParamsText() { return EDocParamsList[EDocIndex]; }

    const CCardDocument& Card;
    CDocumentScript& FScript;
    CDBDocument DocCopy;
    std::vector<CDBCustomer> CustomersCopy;
    /// The card's e-documents that are not removed, and a new one after them.
    std::vector<CDBEDocument> EDocList;
    std::vector<QString> EDocParamsList;
    int EDocIndex = -1;
    QString ImageFile;

    TComboBoxExt* const EDKindCombo = new TComboBoxExt(this, "EDKindCombo", cseDropDownList);
    TEditExt* const EDNumberEdit = new TEditExt(this, "EDNumberEdit");
    TDateExt* const EDDatePicker = MakeDatePicker(this, "EDDatePicker");
    TCheckBoxExt* const EDCanceledChk = new TCheckBoxExt(this, "EDCanceledChk", "Скасований");
    TEditExt* const FileEdit = MakeReadOnlyEdit(this, "FileEdit");
    QPushButton* const FileSelBtn = MakeSideButton(this, "FileSelBtn", "...", [this] { FileSelBtnClick(); });
    QPushButton* const FileClearBtn = MakeSideButton(this, "FileClearBtn", "X", [this] { ShowImageFile({}); });
    TFrameDataSetParams* const FrameTextParams = new TFrameDataSetParams(this, "FrameTextParams");
};
