/*
 * Makes fields that pair a shown name with an id in Tag, and stores both in the operator's options
 * and reads them back.
 */
#include "app/reference/common/IdEdits.h"

#include "Common/options/Options.h"
#include "CustomForms/FormLayout.h"
#include "app/data/OwnedFirmRoutines.h"

#include <QPushButton>

TEditStatic* MakeIdEdit(QWidget* parent, const QString& name)
{
    auto* edit = new TEditStatic(parent, name);
    edit->Tag = DB_NULL_INT;
    return edit;
}

QPushButton* MakeSideButton(QWidget* parent, const QString& name, const QString& caption, std::function<void()> onClick)
{
    QPushButton* button = MakeButton(parent, name, caption, std::move(onClick));
    SetWidthInChars(button, 2);
    return button;
}

void ShowId(TEditStatic* edit, int id, const QString& name)
{
    edit->Tag = id;
    edit->SetText(name);
}

void ShowOwnedFirm(TEditStatic* edit, int of_id)
{
    const CDBOwnedFirm firm = GetOwnedFirm(of_id);
    // The id is taken from the record found, not from the argument, so the id and the name belong
    // together.
    ShowId(edit, firm.of_id, firm.of_shortname);
}

void WriteIdEdit(const QString& section, const TEditStatic* edit)
{
    g_MemOptions->WriteString(section, edit->objectName(), "Text", edit->GetText());
    g_MemOptions->WriteInteger(section, edit->objectName(), "Tag", edit->Tag);
}

void ReadIdEdit(const QString& section, TEditStatic* edit)
{
    // What the field holds now is the default, so a missing key changes nothing: a new field with
    // nothing stored keeps DB_NULL_INT.
    ShowId(edit, g_MemOptions->ReadInteger(section, edit->objectName(), "Tag", edit->Tag),
           g_MemOptions->ReadString(section, edit->objectName(), "Text", edit->GetText()));
}
