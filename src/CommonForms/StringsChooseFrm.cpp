/*
 * Shows lines in a list that is rebuilt whenever the filter or the check box changes. Choose and
 * ChooseWithOption load the lines and hand over to Run, which sets the filter, fills the list and
 * shows the form. A row's position changes with the filter, so each row carries the object of its
 * line, and that object is what is kept across refills and returned.
 */
#include "CommonForms/StringsChooseFrm.h"

#include "Common/localization/Localization.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int ObjectRole = Qt::UserRole;

} // namespace

TStringsChooseForm::TStringsChooseForm(QWidget* owner)
    : TCustomSearchForm(owner), FilterEdit(Make<QLineEdit>(this, "FilterEdit")),
      StringsList(Make<QListWidget>(this, "StringsList")), OptionChk(Make<QCheckBox>(this, "OptionChk")),
      BtnOk(MakeResultButton("BtnOk", Localize("Вибрати"), mrOk)),
      BtnCancel(MakeResultButton("BtnCancel", Localize("Cancel"), mrCancel))
{
    setObjectName("StringsChooseForm");
    setWindowTitle(Localize("Пошук в переліку"));
    FilterEdit->setClearButtonEnabled(true);
    StringsList->setSpacing(1);
    BtnOk->setDefault(true);
    setLayout(Column(
        {Row({Localize("&Пошук"), FilterEdit}), Grow(StringsList), Row({OptionChk, Spring(), BtnOk, BtnCancel})}));
    SetFormSize({560, 420}, {360, 240});
    SetKeyPreview(true);

    // The current object is read before FillList clears the rows, so the marked line stays marked
    // as long as it passes the filter.
    const auto refill = [this] { FillList(CurrentObject(-1)); };
    connect(FilterEdit, &QLineEdit::textChanged, this, refill);
    connect(OptionChk, &QCheckBox::toggled, this, refill);
    connect(StringsList, &QListWidget::itemDoubleClicked, BtnOk, &QPushButton::click);
    SetPlacementSaving(true);
}

int TStringsChooseForm::Choose(const QStringList& list, const QString& caption, int initialIndex,
                               const QString& initialFilter)
{
    setWindowTitle(caption);
    FList.Clear();
    // The object is the position in the whole list: with "a", "b", "c" and the filter "c", row 0
    // still answers 2.
    for (const QString& line : list)
        FList.Add(line, FList.GetCount());
    // Hiding alone is not enough: FillList reads the box, and a tick left by an earlier
    // ChooseWithOption would show FOptionList.
    OptionChk->setChecked(false);
    OptionChk->hide();
    return Run(initialIndex, initialFilter);
}

int TStringsChooseForm::ChooseWithOption(const TStringList& list, const QString& optionCaption,
                                         const TStringList& optionList, bool& option, int initialIndex,
                                         const QString& initialFilter)
{
    FList = list;
    FOptionList = optionList;
    OptionChk->setText(optionCaption);
    OptionChk->setChecked(option);
    OptionChk->show();
    const int chosen = Run(initialIndex, initialFilter);
    // Handed back after a cancel too.
    option = OptionChk->isChecked();
    return chosen;
}

int TStringsChooseForm::Run(int initialIndex, const QString& initialFilter)
{
    FilterEdit->setText(initialFilter);
    FilterEdit->setFocus();
    // Needed even after setText, which signals nothing for an unchanged text and otherwise refills
    // around the previous row instead of `initialIndex`.
    FillList(initialIndex);
    return ShowModal() == mrOk ? CurrentObject(initialIndex) : initialIndex;
}

void TStringsChooseForm::FillList(int preferredObject)
{
    const TStringList& lines = OptionChk->isChecked() ? FOptionList : FList;
    // Words may stand in any order and case: "ab cd" finds "CD-AB". An empty filter gives no words
    // and lets every line through.
    const QStringList words = FilterEdit->text().split(' ', Qt::SkipEmptyParts);
    StringsList->clear();
    int currentRow = 0;
    for (int index = 0; index < lines.GetCount(); ++index) {
        const auto isInLine = [&](const QString& word) { return lines[index].contains(word, Qt::CaseInsensitive); };
        if (!std::all_of(words.begin(), words.end(), isInLine))
            continue;
        const int object = static_cast<int>(lines.GetObject(index));
        if (object == preferredObject)
            currentRow = StringsList->count();
        (new QListWidgetItem(lines[index], StringsList))->setData(ObjectRole, object);
    }
    // When the preferred object is filtered out, the first row is marked; if several rows carry
    // it, the last of them.
    StringsList->setCurrentRow(currentRow);
    BtnOk->setEnabled(StringsList->count() > 0);
}

int TStringsChooseForm::CurrentObject(int fallback) const
{
    const QListWidgetItem* item = StringsList->currentItem();
    return item ? item->data(ObjectRole).toInt() : fallback;
}

bool TStringsChooseForm::FormKeyDown(QKeyEvent& key)
{
    // The operator moves through the list without leaving the filter.
    const int code = key.key();
    const bool moves = code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_PageUp || code == Qt::Key_PageDown;
    if (!moves || focusWidget() != FilterEdit)
        return false;
    // A fresh event without modifiers, so that Shift+Down moves just as Down does.
    QKeyEvent passed(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(StringsList, &passed);
    return true;
}
