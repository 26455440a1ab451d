/*
 * Lets the operator edit the colours and font styles of four kinds of contract rows, and the
 * number of days for the first kind. Two constant tables describe the columns; the headings, the
 * controls and the transfer of values all follow from them through pointers to members. AddLine
 * records the controls of each row in `FLines`, and GetColors and SetColors walk that list to move
 * values out and in. A change to a colour or style repaints the samples from what GetColors
 * returns.
 */
#include "app/shell/dialogs/FramListColors.h"

#include "Common/localization/Localization.h"
#include "Controls/color/ColorPicker.h"
#include "CustomForms/FormLayout.h"

#include <QCheckBox>
#include <QSpinBox>

namespace {

// `Setting` says what the column edits, a colour member or a style bit. `Name` is added to the
// line's name to form the control's name, as in "CompletedBold".
template <class Value>
struct CColumn {
    Value Setting;
    const char* Name;
    const char* Caption;
};

constexpr CColumn<TColor CDocRowColors::*> ColorColumns[] = {
    {&CDocRowColors::FontColor, "FontColor", "Текст"},
    {&CDocRowColors::FontColorHL, "FontColorHL", "Текст під\nкурсором"},
    {&CDocRowColors::BackgroundColor, "BackgroundColor", "Тло"},
};

constexpr CColumn<TDocRowStyle> StyleColumns[] = {
    {drsBold, "Bold", "Жирний"}, {drsItalic, "Italic", "Курсив"}, {drsStrikeOut, "StrikeOut", "Закреслений"}};

// Takes row 0. The order, sample, colours, styles, has to match the one in AddLine, or headings
// stand over the wrong controls.
void AddHeadings(QGridLayout* table)
{
    int column = 0;
    const auto add = [&](const char* caption) {
        QLabel* heading = MakeLabel(nullptr, {}, Localize(caption));
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        table->addWidget(heading, 0, column++);
    };
    add("Стан договору");
    for (const auto& color : ColorColumns)
        add(color.Caption);
    for (const auto& style : StyleColumns)
        add(style.Caption);
}

} // namespace

TFrameListColors::TFrameListColors(QWidget* parent) : QWidget(parent)
{
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(16);
    table->setVerticalSpacing(8);
    table->setColumnStretch(0, 1);
    AddHeadings(table);
    AddLine(table, &CDocListColors::LeftDays, "LeftDays", Localize("Діючий, термін спливає"));
    AddLine(table, &CDocListColors::Completed, "Completed", Localize("Виконаний"));
    AddLine(table, &CDocListColors::Canceled, "Canceled", Localize("Розірваний"));
    AddLine(table, &CDocListColors::Project, "Project", Localize("Проект"));
    FDaysEdit = Make<QSpinBox>(this, "DaysEdit");
    // The spin box clamps what SetColors gives it: 12000 days would be shown, and returned by
    // GetColors, as 9999.
    FDaysEdit->setRange(0, 9999);
    setLayout(Flush(Column(
        {table, Gap(), Row({Localize("Термін спливає, коли залишилось &днів:"), FDaysEdit, Spring()}), Spring()})));
}

void TFrameListColors::AddLine(QGridLayout* table, CDocRowColors CDocListColors::*group, const QString& name,
                               const QString& caption)
{
    // With the headings in row 0, the first line gets row 1 and the fourth row 4, so AddHeadings
    // has to run first.
    const int row = table->rowCount();
    int column = 0;
    CLine line{group, MakeLabel(this, name + "Sample", caption)};
    line.Sample->setFrameShape(QFrame::StyledPanel);
    line.Sample->setMargin(4);
    line.Sample->setAutoFillBackground(true);
    SetMinimumWidthInChars(line.Sample, 27);
    table->addWidget(line.Sample, row, column++);
    for (const auto& color : ColorColumns) {
        auto* picker = new TColorPicker(this, name + color.Name);
        picker->setFixedSize(36, 24);
        picker->OnChange = [this] { UpdateSamples(); };
        table->addWidget(picker, row, column++, Qt::AlignCenter);
        line.Pickers.emplace_back(color.Setting, picker);
    }
    for (const auto& style : StyleColumns) {
        auto* box = Make<QCheckBox>(this, name + style.Name);
        // `clicked` comes from the operator but not from setChecked, so filling the boxes in
        // SetColors does not refresh the samples once per box.
        connect(box, &QCheckBox::clicked, this, &TFrameListColors::UpdateSamples);
        table->addWidget(box, row, column++, Qt::AlignCenter);
        line.StyleBoxes.emplace_back(style.Setting, box);
    }
    FLines.push_back(line);
}

CDocListColors TFrameListColors::GetColors() const
{
    CDocListColors colors;
    colors.Days = FDaysEdit->value();
    for (const CLine& line : FLines) {
        CDocRowColors& row = colors.*line.Group;
        for (const auto& [color, picker] : line.Pickers)
            row.*color = picker->GetColor();
        // Bits are only added: an unchecked box contributes 0 and clears nothing, so the result
        // builds on the styles a new `CDocListColors` starts with.
        for (const auto& [style, box] : line.StyleBoxes)
            row.FontStyle |= box->isChecked() ? style : 0;
    }
    return colors;
}

void TFrameListColors::SetColors(const CDocListColors& colors)
{
    FDaysEdit->setValue(colors.Days);
    for (const CLine& line : FLines) {
        const CDocRowColors& row = colors.*line.Group;
        for (const auto& [color, picker] : line.Pickers)
            picker->SetColor(row.*color);
        for (const auto& [style, box] : line.StyleBoxes)
            box->setChecked(row.FontStyle & style);
    }
    // Needed because setChecked emits no `clicked`; it also runs once all lines hold their new
    // values.
    UpdateSamples();
}

void TFrameListColors::UpdateSamples()
{
    const CDocListColors colors = GetColors();
    for (const CLine& line : FLines) {
        const CDocRowColors& row = colors.*line.Group;
        // `clNone` stands for no colour of its own, so the sample falls back to the window's text
        // colour here and to its background below. The stored value stays `clNone`.
        SetFontColor(line.Sample, row.FontColor == clNone ? clWindowText : row.FontColor);
        SetControlColor(line.Sample, row.BackgroundColor == clNone ? clWindow : row.BackgroundColor);
        SetFontStyles(line.Sample, row.Styles());
    }
}
