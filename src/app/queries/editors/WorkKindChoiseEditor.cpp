/*
 * Fills a combo with the kinds of work and converts between the chosen item and the stored text.
 * Build puts the item for all kinds at index 0 of an optional list, and GetValueText and SetValue
 * rely on that place, writing and reading it as null.
 */
#include "app/queries/editors/WorkKindChoiseEditor.h"

#include "Common/localization/Localization.h"
#include "Controls/combo/ComboBoxExt.h"
#include "app/data/Caches.h"
#include "app/queries/editors/SelectValue.h"
#include "platform/runtime/Numbers.h"

bool CWorkKindChoiseEditor::Suits(const ParamDescription& description) const
{
    return (DataType == PDT_String || DataType == PDT_Integer) && GetAttribute(description, "qor") == "wk";
}

void CWorkKindChoiseEditor::Build(const ParamDescription& description)
{
    BuildCombo(description);
    if (!HasFlag(pfRequired))
        AddItem(Localize("Усі"), {});
    for (const CDBWorkKind& kind : WorkKinds)
        AddItem(kind.wk_name, DataType == PDT_String ? kind.wk_name : IntToStr(kind.wk_id));
}

QString CWorkKindChoiseEditor::GetValueText() const
{
    const int index = Combo->GetItemIndex();
    if (index == 0 && !HasFlag(pfRequired))
        return "null";
    const QString value = CChoiseParamEditor::GetValueText();
    // The name is stored beside the value, as in 5||"Repair", so that SetValue can still show it
    // when the kind is gone.
    return index < 0 ? value : value + "||" + QuotedStr(Combo->GetText(), u'"');
}

void CWorkKindChoiseEditor::SetValue(const Variant& value)
{
    const QString text = VarToStr(value);
    if (value.IsNull() || (text == "null" && !HasFlag(pfRequired)))
        return Combo->SetItemIndex(0);
    const CSelectValue stored = CSelectValue::Parse(text);
    CChoiseParamEditor::SetValue(stored.Value);
    // A document that is only viewed still shows a kind that has been removed since.
    if (Combo->GetItemIndex() < 0) {
        // For a stored 9||"Old" with no item 9, a read-only editor shows Old, while an editable
        // one stays blank.
        Combo->setPlaceholderText(IsEffectivelyReadOnly() ? stored.Text : QString());
        // Without a placeholder Qt chooses the first item.
        Combo->SetItemIndex(-1);
    }
}
