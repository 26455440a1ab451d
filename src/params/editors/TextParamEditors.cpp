/*
 * Implements the one-line field for text and numbers and the field for several lines. In both,
 * Build creates the control, SetValue and GetRawValue carry the value, and ApplyState sets the
 * read-only state and the cell size. The one-line editor branches on DataType, because a float
 * goes through the control as a number and other types as plain text.
 */
#include "params/editors/TextParamEditors.h"

#include "Common/DBNull.h"
#include "Common/numbers/NumberText.h"
#include "Controls/edits/EditExt.h"
#include "Controls/edits/MemoExt.h"
#include "params/NumberPrefix.h"
#include "params/ParamEditorFreeSpace.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace {

constexpr char NoReturnsFlag = 'R';
constexpr int EditDigits = 12;
constexpr int MemoWidth = 80;
constexpr int MemoBottomMargin = 2;

} // namespace

void CEditParamEditor::Build(const ParamDescription& description)
{
    CCustomSimpleParamEditor::Build(description);
    Edit = AddControl<TEditExt>();
    Edit->SetInputType(DataType == PDT_Integer ? eitInteger : DataType == PDT_Float ? eitDouble : eitString);
    ConnectTyping(Edit);
}

QWidget* CEditParamEditor::GetControl() const
{
    return Edit;
}

Variant CEditParamEditor::GetRawValue() const
{
    const QString text = Edit->GetText();
    // A lone minus may be the start of a negative number, so it is passed on as typed and not
    // converted.
    if (DataType != PDT_Float || text == "-")
        return text;
    // A blank float field is Null, not zero.
    if (Trim(text).isEmpty() || IS_DB_NULL(Edit->GetAsDouble()))
        return Null();
    return FloatToStr(Edit->GetAsDouble());
}

void CEditParamEditor::SetValue(const Variant& value)
{
    const auto silent = Silently();
    const QString text = VarToStr(value);
    // Text that does not convert as a whole falls back on the result of ReadNumberPrefix. Empty
    // text takes the other branch, so the field becomes empty and does not show 0.
    if (DataType == PDT_Float && !text.isEmpty())
        Edit->SetAsDouble(str_ToDoubleDef(text, ReadNumberPrefix(text)));
    else
        Edit->SetText(text);
}

/// The twelve decimals of the stored text would show 20000.1 as 20000.099999999999.
QString CEditParamEditor::GetDisplayText(TDisplayTextKind kind) const
{
    const Variant value = kind == dtkValue && DataType == PDT_Float ? GetValue() : Null();
    return value.IsNull() ? QString() : QString::number(value.ToDouble(), 'f', QLocale::FloatingPointShortest);
}

bool CEditParamEditor::ValueTextIs(const QString& text) const
{
    // A Null value has no text of its own, so empty text is taken as equal to it.
    if (text.isEmpty() && GetValue().IsNull())
        return true;
    if (DataType == PDT_Float)
        return str_ToDoubleDef(text, std::nan("")) == Edit->GetAsDouble();
    return GetValueText() == text;
}

void CEditParamEditor::ApplyState()
{
    CCustomSimpleParamEditor::ApplyState();
    Edit->SetReadOnly(IsEffectivelyReadOnly());
    SetCellSize({GivenWidthOr(WidthOfDigits(Edit, EditDigits)), FieldHeight(Edit)}, Width > 0);
}

bool CMemoParamEditor::Suits(const ParamDescription& description) const
{
    return DataType == PDT_String && description.contains("r");
}

void CMemoParamEditor::Build(const ParamDescription& description)
{
    CCustomSimpleParamEditor::Build(description);
    FRows = CRowCount::Parse(GetAttribute(description, "r"));
    // Appends to Flags, so the flags already present stay and can still be tested below.
    if (FRows.GrowToBottom)
        Flags += QLatin1Char(pfStartsRow);
    Memo = AddControl<TMemoExt>();
    Memo->SetWantReturns(!HasFlag(NoReturnsFlag));
    Memo->SetWordWrap(true);
    Memo->SetScrollBars(ssVertical);
    // Sets the height that ApplyState later reads back through sizeHint.
    Memo->SetHeightInLines(FRows.RowCount);
    ConnectTyping(Memo);
}

QWidget* CMemoParamEditor::GetControl() const
{
    return Memo;
}

Variant CMemoParamEditor::GetRawValue() const
{
    return Memo->GetText();
}

void CMemoParamEditor::SetValue(const Variant& value)
{
    const auto silent = Silently();
    Memo->SetText(VarToStr(value));
}

void CMemoParamEditor::ApplyState()
{
    CCustomSimpleParamEditor::ApplyState();
    Memo->SetReadOnly(IsEffectivelyReadOnly());
    SetCellSize({Width > 0 ? Width : MemoWidth, Memo->sizeHint().height() + MemoBottomMargin}, Width > 0);
}

QRect CMemoParamEditor::ControlBounds(const CParamEditorFreeSpace& space, bool isLast) const
{
    QRect bounds = ControlArea().adjusted(0, 0, 0, -MemoBottomMargin);
    // Only the last editor may grow, as it would cover those below it. With a space 400 high, a
    // top at 100 and a margin of 4 the height becomes 296; max keeps the field from shrinking
    // below its normal height.
    if (isLast && FRows.GrowToBottom)
        bounds.setHeight(std::max(bounds.height(), space.Height - bounds.y() - Margin));
    return bounds;
}
