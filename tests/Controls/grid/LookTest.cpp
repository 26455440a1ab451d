/*
 * Shows an editable and a read-only copy of many controls side by side and checks that their
 * background tells the two apart. A table of factories drives it: the test lays out one row for
 * each entry, stores both copies under the entry's name, and later finds them by that name to
 * compare colours and to open some drop-down parts. Names must therefore be unique and agree with
 * the literals used in the test. Pictures of the window are kept along the way.
 */
#include "Common/controls/ControlUtils.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/color/ColorPicker.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "Controls/edits/EditStatic.h"
#include "Controls/edits/MemoExt.h"
#include "Controls/files/EditFilename.h"
#include "Controls/grid/StrGridExt.h"
#include "Controls/pages/PageControlExt.h"
#include "Controls/pages/TabControlExt.h"
#include "support/grid/TestGrid.h"

#include <QGridLayout>
#include <QLabel>

namespace {

/// The colour of most pixels of the control: the background of a field.
QColor MostCommonColour(QWidget* control)
{
    // The control must have a size, because an empty image leaves no count to pick from. In a
    // field of 2000 pixels with 300 covered by text, the background wins with 1700.
    const QImage image = control->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // Only the counts are compared; between equal counts the hash's iteration order decides.
    const auto most = std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // This constructor ignores alpha, so the result is opaque.
    return QColor(most->first);
}

// One row of the window. The kind's name is also a condition: names that begin with "TEdit" get
// the read-only colour check even when they are not fields.
struct CControlKind {
    QString Name;
    // Called twice for each kind, so it must return a new widget each time; the parent given to it
    // owns the widget.
    std::function<QWidget*(QWidget* parent)> Make;
    /// Whether the control is a field that shows its background, editable or read-only.
    bool IsField;
};

// Selects index 1, "Львів". The separator and the disabled item are appended after the three
// towns, so they don't shift that index.
QWidget* WithItems(TComboBoxExt* combo)
{
    for (const char* town : {"Київ", "Львів", "Одеса"})
        combo->Items.Add(town);
    combo->Items.Add(cikSeparator, "", 0);
    combo->Items.Add(cikDisabled, "Ужгород", 0);
    combo->SetOptions({ceoExtendedDraw});
    combo->SetItemIndex(1);
    return combo;
}

// Returns the concrete type rather than QWidget, so that callers can go on with methods of that
// class, such as SetHeightInLines.
template <class Edit>
Edit* WithText(Edit* edit, const QString& text)
{
    edit->SetText(text);
    return edit;
}

// The date is fixed rather than today's, so the kept pictures don't change from day to day.
QWidget* DateEdit(QWidget* parent, TDateExtOptions options)
{
    auto* date = new TDateExt(parent, {}, options);
    date->SetDate(EncodeDate(2017, 3, 21));
    return date;
}

// With textReadOnly set, even the copy in the editable column is expected to have the read-only
// background.
QWidget* FileNameEdit(QWidget* parent, bool textReadOnly)
{
    auto* edit = WithText(new TEditFilename(parent), "/home/operator/договір.pdf");
    edit->SetTextReadOnly(textReadOnly);
    return edit;
}

// The table holds factories instead of widgets because it is initialised before the tests run,
// while a QWidget needs an existing application object. Its order is the order of the rows in the
// window.
const CControlKind ControlKinds[] = {
    {"TEditExt", [](QWidget* parent) { return WithText(new TEditExt(parent), "Ґанок 5"); }, true},
    {"TEditStatic", [](QWidget* parent) { return WithText(new TEditStatic(parent), "лише для читання"); }, false},
    {"TMemoExt",
     [](QWidget* parent) {
         auto* memo = WithText(new TMemoExt(parent), "Перший рядок\nдругий\nтретій");
         memo->SetHeightInLines(3);
         return memo;
     },
     true},
    {"TComboBoxExt", [](QWidget* parent) { return WithItems(new TComboBoxExt(parent)); }, true},
    // Without an edit part, the style draws the face of a button.
    {"TComboBoxExt (список)", [](QWidget* parent) { return WithItems(new TComboBoxExt(parent, {}, cseDropDownList)); },
     false},
    {"TComboBoxExt (відкритий)",
     [](QWidget* parent) {
         QWidget* combo = WithItems(new TComboBoxExt(parent, {}, cseSimple));
         combo->setFixedHeight(100);
         return combo;
     },
     true},
    {"TDateExt", [](QWidget* parent) { return DateEdit(parent, {deoEmptyReturnsNull}); }, true},
    {"TDateExt (прапорець)",
     [](QWidget* parent) {
         return DateEdit(parent, {deoShowCheckbox, deoAllowEmptyDate, deoEmptyReturnsNull});
     },
     true},
    {"TEditFilename", [](QWidget* parent) { return FileNameEdit(parent, false); }, true},
    {"TEditFilename (без набору)", [](QWidget* parent) { return FileNameEdit(parent, true); }, false},
    {"TCheckBoxExt", [](QWidget* parent) { return new TCheckBoxExt(parent, {}, "Відмічено"); }, false},
    {"TColorPicker",
     [](QWidget* parent) {
         auto* picker = new TColorPicker(parent);
         picker->SetColor(RGB(0x2B, 0x6C, 0xB0));
         return picker;
     },
     false},
    {"TButtonPict", [](QWidget* parent) { return new TButtonPict(parent, {}, "Зберегти"); }, false},
    {"TPageControlExt",
     [](QWidget* parent) {
         auto* pages = new TPageControlExt(parent);
         pages->AddPage("Main", "Договір");
         pages->AddPage("Parties", "Сторони");
         pages->setFixedHeight(60);
         return pages;
     },
     false},
    {"TTabControlExt",
     [](QWidget* parent) {
         auto* tabs = new TTabControlExt(parent);
         tabs->addTab("Стовпчики");
         tabs->addTab("Назви");
         return tabs;
     },
     false},
    {"TStrGridExt",
     [](QWidget* parent) {
         auto* grid = new TStrGridExt(parent);
         // Only the first element names its type; the braces of the second are converted to the
         // same pair.
         for (const auto& [name, caption] : {std::pair("field", "Поле"), {"title", "Назва"}}) {
             TColumnExt* column = grid->GetColumns()->Add();
             column->SetFieldName(name);
             column->GetTitle()->SetCaption(caption);
             column->SetWidth(90);
         }
         grid->SetRowCount(2);
         // The column comes first, then the row: (1, 0) is the "Назва" column.
         grid->SetCells(0, 0, "dc_num");
         grid->SetCells(1, 0, "Номер");
         grid->SetCells(0, 1, "dc_date");
         grid->SetCells(1, 1, "Дата");
         grid->setFixedHeight(90);
         return grid;
     },
     false},
};

} // namespace

TEST(ControlsLookOnScreen, EveryFieldShowsWhetherItCanBeEdited)
{
    QWidget window;
    window.setWindowTitle("Елементи керування");
    auto* layout = new QGridLayout(&window);
    layout->addWidget(new QLabel("Можна змінювати"), 0, 1);
    layout->addWidget(new QLabel("Лише для читання"), 0, 2);
    QHash<QString, std::pair<QWidget*, QWidget*>> controls;
    for (const CControlKind& kind : ControlKinds) {
        // Read once, before the label is added, since adding it increases the count. The captions
        // fill row 0, so the first kind gets row 1.
        const int row = layout->rowCount();
        layout->addWidget(new QLabel(kind.Name), row, 0);
        // The lookup inserts an empty pair and binds references to it. They hold only until the
        // next insertion into the hash, so both widgets are stored before the loop goes on.
        auto& [editable, readOnly] = controls[kind.Name];
        editable = kind.Make(&window);
        readOnly = kind.Make(&window);
        SetControlReadOnly(readOnly, true);
        layout->addWidget(editable, row, 1);
        layout->addWidget(readOnly, row, 2);
    }
    // A first showing would squeeze the window into two thirds of the screen.
    window.resize(window.sizeHint());
    Activate(&window);

    for (const CControlKind& kind : ControlKinds) {
        const auto [editable, readOnly] = controls[kind.Name];
        if (kind.IsField) {
            EXPECT_EQ(MostCommonColour(editable), ToQColor(clWindow)) << kind.Name.toStdString();
        }
        // The name test brings in "TEditStatic" and "TEditFilename (без набору)", which are not
        // marked as fields but must still be grey when read-only.
        if (kind.IsField || kind.Name.startsWith("TEdit")) {
            EXPECT_EQ(MostCommonColour(readOnly), ToQColor(clBtnFace)) << kind.Name.toStdString();
        }
    }
    // These take the first copy, which never went through SetControlReadOnly: the kind is grey by
    // itself.
    for (const char* alwaysReadOnly : {"TEditStatic", "TEditFilename (без набору)"})
        EXPECT_EQ(MostCommonColour(controls[alwaysReadOnly].first), ToQColor(clBtnFace)) << alwaysReadOnly;
    KeepPicture(&window, "controls");

    // The hash stores plain QWidget pointers, so the cast is needed to reach the calendar. A
    // different name in the table would yield null here.
    auto* date = qobject_cast<TDateExt*>(controls["TDateExt (прапорець)"].first);
    date->SetDroppedDown(true);
    KeepPicture(&window, "controls-calendar");
    // Closes the calendar before the list opens, so that the next picture shows one drop-down
    // only.
    Press(date, Qt::Key_Escape);
    QWidget* combo = controls["TComboBoxExt (список)"].first;
    Press(combo, Qt::Key_F4);
    KeepPicture(&window, "controls-list");
    Press(combo, Qt::Key_Escape);
    qobject_cast<TColorPicker*>(controls["TColorPicker"].first)->SetDroppedDown(true);
    KeepPicture(&window, "controls-colours");
}
