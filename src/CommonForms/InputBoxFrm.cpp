/*
 * Builds a modal form on the stack with a prompt, an input, OK and Cancel, and writes the answer
 * to the caller's variables only after OK. The input is a plain line edit, or an editable combo
 * box when there are items; from then on both are handled through the line edit found in the form.
 */
#include "CommonForms/InputBoxFrm.h"

#include "Common/localization/Localization.h"
#include "CustomForms/CustomSearchFrm.h"

#include <QComboBox>
#include <QPushButton>

namespace {

QWidget* MakeInput(QWidget* form, const QStringList& items, int index)
{
    if (items.isEmpty())
        return new QLineEdit(form);
    auto* combo = Make<QComboBox>(form, "ItemsCombo");
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    combo->setCurrentIndex(index);
    return combo;
}

} // namespace

bool InputBoxEx(const QString& caption, const QString& prompt, const QStringList& items, QString& value, int& index)
{
    TCustomSearchForm form;
    form.setObjectName("InputBoxForm");
    form.setWindowTitle(caption);
    QLabel* promptLabel = MakeLabel(&form, "PromptLabel", prompt);
    promptLabel->setWordWrap(true);

    QWidget* input = MakeInput(&form, items, index);
    SetMinimumWidthInChars(input, 48);
    // An editable combo box holds a line edit of its own, so this finds the text field in both
    // cases.
    auto* edit = form.findChild<QLineEdit*>();
    edit->setObjectName("ValueEdit");
    // An empty `value` leaves the text of the item at `index` standing.
    if (!value.isEmpty())
        edit->setText(value);
    edit->selectAll();

    QPushButton* ok = form.MakeResultButton("BtnOk", Localize("OK"), mrOk);
    ok->setDefault(true);
    QPushButton* cancel = form.MakeResultButton("BtnCancel", Localize("Cancel"), mrCancel);
    form.setLayout(Column({promptLabel, input, Gap(6), Spring(), Row({Spring(), ok, cancel})}));
    if (form.ShowModal() != mrOk)
        return false;
    value = edit->text();
    // Of equal items the first one's position is returned.
    index = static_cast<int>(items.indexOf(value));
    return true;
}

bool InputBoxEx(const QString& caption, const QString& prompt, QString& value)
{
    int index = -1;
    return InputBoxEx(caption, prompt, {}, value, index);
}
