#include "params/editors/CheckListParamEditor.h"

#include "Common/localization/Localization.h"
#include "params/editors/ChoiceList.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QListWidget>
#include <QScrollBar>

namespace {

bool IsChecked(const QListWidgetItem* item)
{
    return item && item->checkState() == Qt::Checked;
}

} // namespace

bool CCheckListParamEditor::Suits(const ParamDescription& description) const
{
    return DataType == PDT_String && description.contains("ckl");
}

void CCheckListParamEditor::Build(const ParamDescription& description)
{
    CCustomSimpleParamEditor::Build(description);
    FRows = CRowCount::Parse(GetAttribute(description, "r", "3"));
    if (FRows.GrowToBottom)
        Flags += QLatin1Char(pfStartsRow);

    const CChoiceList list = ParseChoiceList(GetAttribute(description, "ckl"), DataType);
    Values = list.Values;
    CheckList = AddControl<QListWidget>();
    CheckList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const QString& caption : list.Captions)
        SetChecked(new QListWidgetItem(caption, CheckList), false);
    ConnectGuarded(CheckList, &QListWidget::itemChanged, CheckList,
                   [this](QListWidgetItem* item) { CheckListClickCheck(item); });
}

QWidget* CCheckListParamEditor::GetControl() const
{
    return CheckList;
}

void CCheckListParamEditor::CheckListClickCheck(QListWidgetItem* item)
{
    if (IsUpdating())
        return;
    if (IsEffectivelyReadOnly())
        SetChecked(item, !IsChecked(item));
    else
        DoChange();
}

QListWidgetItem* CCheckListParamEditor::FindItem(const QString& value) const
{
    return value.isEmpty() ? nullptr : CheckList->item(static_cast<int>(Values.indexOf(value)));
}

void CCheckListParamEditor::SetChecked(QListWidgetItem* item, bool checked)
{
    const auto silent = Silently();
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

Variant CCheckListParamEditor::GetRawValue() const
{
    QStringList checked;
    for (int i = 0; i < Values.size(); ++i)
        if (!Values[i].isEmpty() && IsChecked(CheckList->item(i)))
            checked += Values[i];
    return checked.join(u'|');
}

QString CCheckListParamEditor::GetDisplayText(TDisplayTextKind kind) const
{
    if (kind != dtkValue)
        return {};
    QStringList captions;
    for (int i = 0; i < Values.size(); ++i)
        if (!Values[i].isEmpty() && IsChecked(CheckList->item(i)))
            captions += CheckList->item(i)->text();
    return captions.join(", ");
}

void CCheckListParamEditor::SetValue(const Variant& value)
{
    const QString checked = "|" + VarToStr(value) + "|";
    for (int i = 0; i < Values.size(); ++i)
        if (!Values[i].isEmpty())
            SetChecked(CheckList->item(i), checked.contains("|" + Values[i] + "|"));
}

Variant CCheckListParamEditor::CallMethod(const QString& name, const Variant& arguments)
{
    const QString method = name.toLower();
    if (method == "is_checked") {
        if (arguments.IsArray())
            throw Exception(Format(Localize("Метод %s параметра %s ожидает только одного аргумента"), method, Name));
        return IsChecked(FindItem(VarToStr(arguments)));
    }
    if (method != "set_checked")
        return CCustomSimpleParamEditor::CallMethod(name, arguments);

    if (!arguments.IsArray() || arguments.ArrayLowBound() != 0 || arguments.ArrayHighBound() != 1)
        throw Exception(Format(Localize("Метод %s параметра %s ожидает двух аргументов"), method, Name));
    const QString value = VarToStr(arguments.GetElement(0));
    QListWidgetItem* item = FindItem(value);
    if (!item)
        throw Exception(Format(Localize("Метод %s параметра %s не нахожу элемента %s"), method, Name, value));
    SetChecked(item, arguments.GetElement(1).ToBool());
    return 1;
}

void CCheckListParamEditor::ApplyState()
{
    CCustomSimpleParamEditor::ApplyState();
    SetControlColor(CheckList, IsEffectivelyReadOnly() ? clBtnFace : clWindow);
    const int rows = FRows.GrowToBottom ? std::max(FRows.RowCount, CheckList->count()) : FRows.RowCount;
    const int frame = 2 * CheckList->frameWidth();
    const int natural =
        CheckList->sizeHintForColumn(0) + CheckList->verticalScrollBar()->sizeHint().width() + frame + Margin;
    SetCellSize({GivenWidthOr(natural), rows * CheckList->sizeHintForRow(0) + frame}, Width >= 0);
}
