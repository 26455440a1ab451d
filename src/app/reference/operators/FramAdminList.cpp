/*
 * Gives the operator lists a common way to validate filters, bind queries and keep settings. A
 * derived frame's FillQuery passes its text and parameters to InstallQuery, and its ParamsValid
 * calls Require. Controls report through ControlChange, and Initialize clears the ParamsChanged
 * flag that the selection dialog looks at.
 */
#include "app/reference/operators/FramAdminList.h"

#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/combo/ComboBoxExt.h"
#include "app/data/DataModule.h"

TFrameAdminList::TFrameAdminList(QWidget* parent, const QString& name) : TFrameCustomQry(parent)
{
    setObjectName(name);
}

void TFrameAdminList::Initialize(TAfterExecuteEvent afterExecute)
{
    OnAfterExecute = std::move(afterExecute);
    // An override that resets its filter does so before it calls this method, so that the flag
    // ends up cleared.
    ParamsChanged = false;
}

void TFrameAdminList::InstallQuery(const QString& sql, CSqlParams params)
{
    const auto query = DBDM->CreateQuery(sql);
    for (const CSqlParam& param : params) {
        // Callers pass every parameter they may need; one whose condition was left out of the text
        // is skipped.
        if (TParam* occurring = query->FindParam(param.Name))
            occurring->SetValue(param.Data);
    }
    SetQuery(query.get());
}

void TFrameAdminList::Require(bool condition, const QString& message)
{
    if (!condition)
        throw Exception(Localize(message));
}

TComboBoxExt* TFrameAdminList::MakeFilterList(const QString& name, const QStringList& items)
{
    auto* list = new TComboBoxExt(ParamPnl, name, cseDropDownList);
    qsizetype longest = 0;
    for (const QString& item : items) {
        list->Items.Add(Localize(item));
        longest = std::max(longest, item.size());
    }
    list->SetItemIndex(0);
    list->SetWidthInChars(int(longest) + 1);
    // Attached after the first item is selected, so building the list reports no change.
    list->OnChange = ChangeHandler();
    return list;
}

std::function<void()> TFrameAdminList::ChangeHandler()
{
    return [this] { ControlChange(this); };
}

void TFrameAdminList::KeepPlaceWhenHidden(QWidget* control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

void TFrameAdminList::WriteStates(const QString& prefix, std::initializer_list<QObject*> components) const
{
    // g_MemOptions must exist here; TSelectUserForm checks it before saving or loading.
    for (QObject* component : components)
        g_MemOptions->WriteComponentState(SettingsSection(prefix), component);
}

void TFrameAdminList::ReadStates(const QString& prefix, std::initializer_list<QObject*> components) const
{
    for (QObject* component : components)
        g_MemOptions->ReadComponentState(SettingsSection(prefix), component);
}

void TFrameAdminList::AfterOpenQuery(TDataSet* dataSet)
{
    TFrameCustomQry::AfterOpenQuery(dataSet);
    for (TField* field : dataSet->GetFields()) {
        if (field->IsNumeric())
            field->SetDisplayFormat({});
    }
}
