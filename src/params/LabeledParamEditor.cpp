/*
 * Keeps a caption label beside or above an editor's controls and, for editors with one control,
 * converts its text to a typed value. Build creates the label, ApplyState measures the caption
 * into LabelSize, SetCellSize derives the cell's limits from it, and Arrange and ControlArea
 * divide CellRect between label and controls. The measuring has to come before the sizing, or the
 * cell gets no room for the caption.
 */
#include "params/LabeledParamEditor.h"

#include "Common/controls/TextExtent.h"
#include "Common/numbers/NumberText.h"
#include "platform/graphics/ColorNames.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/FontStyles.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Widgets.h"

namespace {

struct CStyleName {
    TFontStyle Style;
    char16_t Letter;
    const char* Property;
};

// Serves both the letters of "stl" and the property names, which must stay in lower case because
// they are compared with a lower-cased name.
constexpr CStyleName StyleNames[] = {{fsBold, u'b', "label.font.bold"},
                                     {fsItalic, u'i', "label.font.italic"},
                                     {fsUnderline, u'u', "label.font.underline"},
                                     {fsStrikeOut, u's', "label.font.strikeout"}};

/// The key "la" gives the first letter of the name.
constexpr std::pair<const char*, Qt::AlignmentFlag> Alignments[] = {
    {"left", Qt::AlignLeft}, {"center", Qt::AlignHCenter}, {"right", Qt::AlignRight}};

void IncludeStyle(QWidget* control, TFontStyle style, bool on)
{
    TFontStyles styles = StylesOf(control->font());
    styles.Include(style, on);
    control->setFont(WithStyles(control->font(), styles));
}

// PDT_Period has no case of its own and stays text, like PDT_String.
Variant ConvertText(const QString& text, ParamDataType type)
{
    switch (type) {
    case PDT_Integer:
        return Variant(text).ToInt();
    case PDT_Float:
        return str_ToDouble(text);
    case PDT_Date:
        return Variant(text).ToDateTime();
    case PDT_Boolean:
        return Variant(text).ToBool();
    default:
        return text;
    }
}

} // namespace

void CCustomLabeledParamEditor::Build(const ParamDescription& description)
{
    Label = AddControl<QLabel>("Label");
    Label->setTextFormat(Qt::PlainText);
    // The style comes before the measuring below, as a bold caption is wider than a plain one.
    StyleCaption(description);
    if (description.contains("lw")) {
        const int measured = GetTextSize(Label->font(), Caption).width();
        // With a FullWidth of 600, "lw: 900" gives 600 and "lw: -5" gives 0; a value that is no
        // number gives the measured width.
        FLabelWidth = std::clamp(StrToIntDef(GetAttribute(description, "lw"), measured), 0, FullWidth);
    }
    SetHint(Label, GetAttribute(description, "lhint"));
    for (const auto& [name, alignment] : Alignments)
        if (GetAttribute(description, "la").toLower() == QLatin1String(name, 1))
            Label->setAlignment(alignment | Qt::AlignVCenter);
}

QWidget* CCustomLabeledParamEditor::CaptionControl() const
{
    return Label;
}

void CCustomLabeledParamEditor::StyleCaption(const ParamDescription& description)
{
    // "bic255" sets bold, italic and the color 255: the number is all that follows the first "c".
    // Without a "c" there is no number, and the color stays.
    const QString letters = GetAttribute(description, "stl");
    for (const CStyleName& name : StyleNames)
        if (letters.contains(name.Letter))
            IncludeStyle(CaptionControl(), name.Style, true);
    if (const std::optional<int> color = TryStrToInt(letters.section(u'c', 1)))
        SetCaptionColor(*color);
}

void CCustomLabeledParamEditor::SetCaptionColor(TColor color)
{
    // Kept beside the font, since GetProperty answers from this field and not from the control.
    FCaptionColor = color;
    SetFontColor(CaptionControl(), color);
}

Variant CCustomLabeledParamEditor::GetProperty(const QString& name) const
{
    const QString property = name.toLower();
    for (const CStyleName& style : StyleNames)
        if (property == style.Property)
            return StylesOf(CaptionControl()->font()).Contains(style.Style);
    if (property == "label.font.color")
        return FCaptionColor;
    if (property == "label.font.colorstr")
        return ColorToString(FCaptionColor);
    if (property == "label.width")
        return FLabelWidth.value_or(LabelSize.width());
    if (property == "label.alignment")
        for (const auto& [known, alignment] : Alignments)
            if (Label->alignment().testFlag(alignment))
                return known;
    return CCustomParamEditor::GetProperty(name);
}

void CCustomLabeledParamEditor::SetProperty(const QString& name, const Variant& value)
{
    const QString property = name.toLower();
    for (const CStyleName& style : StyleNames)
        if (property == style.Property)
            return IncludeStyle(CaptionControl(), style.Style, value.ToBool());
    if (property == "label.font.color") {
        SetCaptionColor(value.IsInteger() ? value.ToInt() : StringToColor(Trim(value.ToString())));
    } else if (property == "label.width") {
        // Zero or less drops the fixed width, and from the next ApplyState the label follows its
        // text again.
        FLabelWidth = value.ToInt() > 0 ? std::optional(std::min(value.ToInt(), FullWidth)) : std::nullopt;
    } else if (property == "label.alignment") {
        for (const auto& [known, alignment] : Alignments)
            if (value.ToString() == known)
                Label->setAlignment(alignment | Qt::AlignVCenter);
    } else {
        CCustomParamEditor::SetProperty(name, value);
    }
}

void CCustomLabeledParamEditor::ApplyState()
{
    CCustomParamEditor::ApplyState();
    if (!Label)
        return;
    Label->setVisible(Visible);
    // sizeHint() below measures the text that the label holds, so the text is set first.
    Label->setText(Caption);
    // The label's own measure includes what a slanted last letter overhangs.
    LabelSize = GetTextSize(Label->font(), Caption).expandedTo(Label->sizeHint());
    // A fixed width holds for an empty caption too; otherwise an empty one takes no width but
    // keeps its height.
    LabelSize.setWidth(FLabelWidth.value_or(Caption.isEmpty() ? 0 : LabelSize.width()));
}

// Beside a field, with text 16 high in a cell at y 0, the label spans 4 to 24 and a field 24 high
// spans 2 to 26, so both are centered on 14.
void CCustomLabeledParamEditor::Arrange(CParamEditorFreeSpace& space, bool isLast)
{
    CCustomParamEditor::Arrange(space, isLast);
    // Beside a field the label is taller than its text, which puts that on the field's line.
    if (Label)
        Label->setGeometry(CellRect.x() + Margin, CellRect.y() + Margin, LabelSize.width(),
                           LabelSize.height() + (HasFlag(pfCaptionAbove) ? 0 : Margin));
}

// One of the two parts is 0, so callers add both without asking where the caption stands.
QSize CCustomLabeledParamEditor::CaptionSpace() const
{
    return HasFlag(pfCaptionAbove) ? QSize(0, LabelSize.height() + Margin) : QSize(LabelSize.width() + Margin, 0);
}

void CCustomLabeledParamEditor::SetCellSize(QSize size, bool fixedWidth)
{
    if (HasFlag(pfCaptionAbove))
        size.setWidth(std::max(size.width(), LabelSize.width()));
    // Both limits have the same height: a cell without a fixed width can grow only sideways, up to
    // FullWidth.
    MinSize = CaptionSpace() + size + QSize(Margin, RowGap);
    MaxSize = {fixedWidth ? MinSize.width() : FullWidth, MinSize.height()};
}

int CCustomLabeledParamEditor::FieldHeight(const QWidget* field)
{
    // The word is only a sample for the line height. A text height of 16 gives 24, unless the
    // widget's own minimum is larger.
    return std::max(GetTextSize(field->font(), "Test").height() + 8, field->minimumSizeHint().height());
}

int CCustomLabeledParamEditor::WidthOfDigits(const QWidget* field, int count)
{
    return GetTextSize(field->font(), QString(count, u'9')).width();
}

QRect CCustomLabeledParamEditor::ControlArea() const
{
    const QSize caption = CaptionSpace();
    // A caption 50 wide at the left in a cell of 300 leaves 300 - 54 - 8 = 238. A positive Width
    // is used instead of this, and a cell that is too narrow gives 0, not a negative width.
    const int rest = CellRect.width() - caption.width() - 2 * Margin;
    return {CellRect.x() + Margin + caption.width(), CellRect.y() + TopMargin + caption.height(),
            Width > 0 ? Width : std::max(rest, 0), MinSize.height() - RowGap - caption.height()};
}

Variant CCustomSimpleParamEditor::GetValue() const
{
    // An empty text is a value for PDT_String, but Null for the other types.
    const Variant raw = GetRawValue();
    // The sign with which a negative number is begun is no value yet, and the handlers run at every key.
    if (!raw.IsString() || (DataType != PDT_String && (raw.Text().isEmpty() || raw.Text() == "-")))
        return Null();
    try {
        return ConvertText(raw.Text(), DataType);
    } catch (const Exception&) {
        // Replaces the conversion's own message with one that names the parameter.
        throw EConvertError(Format("Error parameter %s data conversion", Name));
    }
}

Variant CCustomSimpleParamEditor::GetDefaultValue() const
{
    switch (DataType) {
    case PDT_Integer:
    case PDT_Float:
        return 0;
    case PDT_Date:
        return Date();
    case PDT_Boolean:
        return false;
    default:
        return QString();
    }
}

void CCustomSimpleParamEditor::ApplyState()
{
    CCustomLabeledParamEditor::ApplyState();
    if (QWidget* control = GetControl()) {
        control->setVisible(Visible);
        SetHint(control, Hint);
    }
}

void CCustomSimpleParamEditor::Arrange(CParamEditorFreeSpace& space, bool isLast)
{
    CCustomLabeledParamEditor::Arrange(space, isLast);
    if (QWidget* control = GetControl())
        control->setGeometry(ControlBounds(space, isLast));
}
