#include "Frames/search/FramChooseSearchString.h"

#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "CustomForms/FormLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QFormLayout>

namespace {

TComboBoxExt* MakeList(QWidget* parent, const QString& name, std::initializer_list<const char*> items)
{
    auto* combo = new TComboBoxExt(parent, name, cseDropDownList);
    for (const char* item : items)
        combo->Items.Add(Localize(item));
    combo->SetItemIndex(0);
    return combo;
}

} // namespace

TFrameChooseSearchString::TFrameChooseSearchString(QWidget* parent, const QString& name)
    : QWidget(parent),
      CmbBoxWhereStr(MakeList(this, "CmbBoxWhereStr", {"з початком", "з довільною частиною", "повністю"})),
      ChkBoxCaseStr(new TCheckBoxExt(this, "ChkBoxCaseStr", Localize("Врах.регістр"))),
      CmbBoxMultiSrchKind(MakeList(this, "CmbBoxMultiSrchKind",
                                   {"рядок як написано", "всі слова в довільному порядку", "хоча б одне слово"})),
      EditStr(new TComboBoxExt(this, "EditStr")),
      BtnUpdate(new TButtonPict(this, "BtnUpdate", TCommonImagesDM::ImageList(), ciRun)),
      LabelWhere(MakeLabel(this, "LabelWhere", Localize("Збіг"))),
      LabelStr(MakeLabel(this, "LabelStr", Localize("Рядок")))
{
    setObjectName(name);
    CmbBoxWhereStr->SetWidthInChars(18);
    CmbBoxMultiSrchKind->hide();
    EditStr->SetEditOnly(true);
    BtnUpdate->setFlat(true);
    SetModified(true);

    QFormLayout* fields = Fields({{LabelWhere, Row({CmbBoxWhereStr, ChkBoxCaseStr, CmbBoxMultiSrchKind, Spring()})},
                                  {LabelStr, Flush(Row({Grow(EditStr), BtnUpdate}), 0)}});
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLayout(Flush(fields));
    ConnectEvents();
}

void TFrameChooseSearchString::ConnectEvents()
{
    for (TComboBoxExt* box : {CmbBoxWhereStr, CmbBoxMultiSrchKind, EditStr}) {
        box->OnChange = [this, box] { Change(box); };
        box->OnClick = box->OnDropDown = box->OnEnter = box->OnExit = [this, box] { AnyClick(box); };
        box->installEventFilter(this);
    }
    ChkBoxCaseStr->OnClick = [this] { Change(ChkBoxCaseStr); };
    ChkBoxCaseStr->OnEnter = ChkBoxCaseStr->OnExit = [this] { AnyClick(ChkBoxCaseStr); };
    ChkBoxCaseStr->installEventFilter(this);
    BtnUpdate->OnClick = [this] { BtnUpdateClick(); };
}

CSearchStringParams TFrameChooseSearchString::GetParams() const
{
    return CSearchStringParams(EditStr->GetText(), CmbBoxWhereStr->GetItemIndex(), ChkBoxCaseStr->GetChecked(),
                               MultipartSearchKind, CorrectLowerUkrainian, !CorrectLatinLetters);
}

void TFrameChooseSearchString::SetParams(const CSearchStringParams& params)
{
    EditStr->SetText(params.text);
    CmbBoxWhereStr->SetItemIndex(params.match_kind);
    CmbBoxMultiSrchKind->SetItemIndex(params.multipart_search_kind);
    ChkBoxCaseStr->SetChecked(params.case_sensitive);
    MultipartSearchKind = params.multipart_search_kind;
    CorrectLowerUkrainian = params.correct_lower_ukrainian;
    CorrectLatinLetters = !params.keep_latin_lookalikes;
}

void TFrameChooseSearchString::Reset()
{
    SetParams(CSearchStringParams(SMT_None, false, false));
}

void TFrameChooseSearchString::SetModified(bool modified)
{
    FModified = modified;
    BtnUpdate->setVisible(ShowUpdateButton && FModified);
}

void TFrameChooseSearchString::SaveSettings(const QString& prefix)
{
    if (!g_MemOptions)
        return;
    g_MemOptions->WriteComponentState(prefix + objectName(), CmbBoxWhereStr);
    g_MemOptions->WriteComponentState(prefix + objectName(), ChkBoxCaseStr);
}

void TFrameChooseSearchString::LoadSettings(const QString& prefix)
{
    if (!g_MemOptions)
        return;
    g_MemOptions->ReadComponentState(prefix + objectName(), CmbBoxWhereStr);
    g_MemOptions->ReadComponentState(prefix + objectName(), ChkBoxCaseStr);
}

bool TFrameChooseSearchString::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        RunGuarded([&] { AnyClick(watched); });
    return false;
}

void TFrameChooseSearchString::Change(QObject* sender)
{
    if (sender == CmbBoxMultiSrchKind && !CmbBoxMultiSrchKind->isHidden())
        MultipartSearchKind = CmbBoxMultiSrchKind->GetItemIndex();
    SetModified(true);
    if (OnChange)
        OnChange(sender);
    AnyClick(sender);
}

void TFrameChooseSearchString::AnyClick(QObject* sender)
{
    if (OnActivity)
        OnActivity(sender);
}

void TFrameChooseSearchString::BtnUpdateClick()
{
    if (OnUpdate)
        OnUpdate(this);
}
