#include "params/editors/ChoiseParamEditor.h"

#include "Common/numbers/NumberText.h"
#include "Controls/combo/ComboBoxExt.h"
#include "params/editors/ChoiceList.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/StringList.h"

namespace {

constexpr char HistoryFlag = 'h';
constexpr char FreeTextFlag = 'e';
constexpr char SelectFirstFlag = '0';
constexpr int DefaultHistoryLimit = 16;
constexpr int LeastTypedDigits = 12;

} // namespace

void PrepareList(TComboBoxExt* combo)
{
    combo->SetStyleExt(cseDropDownList);
    combo->SetOptions(combo->GetOptions() + ceoAutoDroppedWidth);
    // One that adjusts to its contents resizes itself a moment after each change of its items.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

int WidthForItems(const TComboBoxExt* combo)
{
    // The button is wider than the scroll bar that the measure allows for.
    constexpr int ButtonExcess = 6;
    return combo->CalculateMaxItemsWidth(true) + 2 * combo->GetBorderWidth() + ButtonExcess;
}

bool CChoiseParamEditor::Suits(const ParamDescription& description) const
{
    return description.contains("chs") || HasFlag(HistoryFlag);
}

void CChoiseParamEditor::BuildCombo(const ParamDescription& description)
{
    CCustomSimpleParamEditor::Build(description);
    Combo = AddControl<TComboBoxExt>();
    PrepareList(Combo);
    Combo->OnChange = [this] { DoChange(); };
}

void CChoiseParamEditor::Build(const ParamDescription& description)
{
    BuildCombo(description);
    FHistoryMode = HasFlag(HistoryFlag);
    FHistoryLimit = StrToIntDef(GetAttribute(description, "lim"), DefaultHistoryLimit);
    if (FHistoryMode || HasFlag(FreeTextFlag))
        Combo->SetStyleExt(cseDropDown);
    if (!FHistoryMode)
        Combo->SetOptions(Combo->GetOptions() + ceoAutoSearch);

    const QString listText = GetAttribute(description, "chs");
    if (FHistoryMode && listText.isEmpty())
        return;
    const CChoiceList list = ParseChoiceList(listText, DataType);
    for (qsizetype i = 0; i < list.Values.size(); ++i)
        AddItem(list.Captions[i], list.Values[i]);
}

QWidget* CChoiseParamEditor::GetControl() const
{
    return Combo;
}

void CChoiseParamEditor::AddItem(const QString& caption, const QString& value)
{
    Combo->Items.Add(caption);
    Values += value;
}

void CChoiseParamEditor::DeleteItem(int index)
{
    Combo->Items.Delete(index);
    Values.removeAt(index);
}

bool CChoiseParamEditor::TakesText() const
{
    return Combo->GetStyleExt() == cseDropDown;
}

QString CChoiseParamEditor::ChosenCaption() const
{
    return Combo->GetItemIndex() >= 0 ? Combo->Items[Combo->GetItemIndex()] : QString();
}

Variant CChoiseParamEditor::GetRawValue() const
{
    if (Combo->GetItemIndex() >= 0)
        return Values[Combo->GetItemIndex()];
    return TakesText() ? Combo->GetText() : Null();
}

void CChoiseParamEditor::SetValue(const Variant& value)
{
    const auto silent = Silently();
    const QString text = VarToStr(value);
    auto found = std::find(Values.cbegin(), Values.cend(), text);
    // A number is stored in its shortest form, which need not be how the list spells it.
    if (found == Values.cend() && DataType == PDT_Float) {
        const auto number = [](const QString& written) { return str_ToDoubleDef(written, std::nan("")); };
        found = std::find_if(Values.cbegin(), found, [&](const QString& item) { return number(item) == number(text); });
    }
    Combo->SetItemIndex(found == Values.cend() ? -1 : static_cast<int>(found - Values.cbegin()));
    if (found == Values.cend() && TakesText())
        Combo->SetText(text);
}

void CChoiseParamEditor::SetDefault()
{
    try {
        if (!InitText.isEmpty())
            ChooseInitial();
        else if (FHistoryMode && HasFlag(SelectFirstFlag) && !Values.isEmpty())
            Combo->SetItemIndex(0);
        else
            ResetValue();
    } catch (const Exception&) {
        Combo->SetItemIndex(-1);
    }
}

void CChoiseParamEditor::ChooseInitial()
{
    const std::optional<QString> expression = InitExpression();
    QString text = expression.value_or(InitText);
    const bool isValue = text.startsWith(u'#');
    if (isValue)
        text.remove(0, 1);
    const Variant initial = expression ? EvaluateExpression(text) : text;
    if (isValue)
        SetValue(initial);
    else
        Combo->SetItemIndex(initial.ToInt());
}

Variant CChoiseParamEditor::GetProperty(const QString& name) const
{
    return name.toLower() == "text" ? ChosenCaption() : CCustomSimpleParamEditor::GetProperty(name);
}

QString CChoiseParamEditor::GetDisplayText(TDisplayTextKind kind) const
{
    if (kind == dtkIndex)
        return IntToStr(Combo->GetItemIndex());
    return TakesText() ? Combo->GetText() : ChosenCaption();
}

bool CChoiseParamEditor::ValueTextIs(const QString& text) const
{
    if (DataType != PDT_Float)
        return GetValueText() == text;
    try {
        return GetValue() == Variant(str_ToDouble(text));
    } catch (const EConvertError&) {
        return false;
    }
}

void CChoiseParamEditor::ApplyState()
{
    CCustomSimpleParamEditor::ApplyState();
    Combo->SetReadOnly(IsEffectivelyReadOnly());
    const int natural =
        std::max(WidthForItems(Combo) + Margin, TakesText() ? WidthOfDigits(Combo, LeastTypedDigits) : 0);
    SetCellSize({GivenWidthOr(natural), FieldHeight(Combo)}, Width > 0 || !TakesText());
}

void CChoiseParamEditor::AddToHistory()
{
    if (!FHistoryMode)
        return;
    const QString text = Combo->GetText();
    const int selectionStart = Combo->GetSelStart(), selectionLength = Combo->GetSelLength();

    for (int i = static_cast<int>(Values.size()) - 1; i >= 0; --i)
        if (Values[i].isEmpty() || (i > 0 && Values[i] == text))
            DeleteItem(i);
    if (!text.isEmpty() && Values.value(0) != text) {
        while (!Values.isEmpty() && Values.size() >= FHistoryLimit)
            DeleteItem(static_cast<int>(Values.size()) - 1);
        Combo->Items.Insert(0, text);
        Values.prepend(text);
    }
    Combo->SetItemIndex(text.isEmpty() ? -1 : 0);

    if (Combo->GetText() == text) {
        Combo->SetSelStart(selectionStart);
        Combo->SetSelLength(selectionLength);
    }
}

QString CChoiseParamEditor::HistoryKey(const QString& prefix, const QString& entry) const
{
    return prefix + Name + ".History." + entry;
}

void CChoiseParamEditor::SaveHistory(const QString& prefix, TStringList& history) const
{
    if (!FHistoryMode)
        return;
    history.SetValue(HistoryKey(prefix, "Count"), IntToStr(Values.size()));
    for (qsizetype i = 0; i < Values.size(); ++i)
        history.SetValue(HistoryKey(prefix, IntToStr(i)), Values[i]);
}

void CChoiseParamEditor::LoadHistory(const QString& prefix, const TStringList& history)
{
    const int count = StrToIntDef(history.GetValue(HistoryKey(prefix, "Count")), -1);
    if (!FHistoryMode || count < 0)
        return;
    Combo->Items.Clear();
    Values.clear();
    // No list holds more entries than lines, whatever a damaged count says.
    for (int i = 0; i < std::min(count, history.GetCount()); ++i)
        if (const QString entry = history.GetValue(HistoryKey(prefix, IntToStr(i))); !entry.isEmpty())
            AddItem(entry, entry);
}
