#pragma once

#include "Controls/edits/EditStatic.h"

#include <functional>

class QPushButton;

/// Read-only fields that show a record's name and keep its id in `Tag`, `DB_NULL_INT` for none.

TEditStatic* MakeIdEdit(QWidget* parent, const QString& name);
/// The narrow button beside such a field.
QPushButton* MakeSideButton(QWidget* parent, const QString& name, const QString& caption,
                            std::function<void()> onClick);

void ShowId(TEditStatic* edit, int id, const QString& name);
/// The short name from the cache; an organisation that is not there leaves the field empty.
void ShowOwnedFirm(TEditStatic* edit, int of_id);

/// The keys "Text" and "Tag" of the operator's options, in the subsection named after the field.
void WriteIdEdit(const QString& section, const TEditStatic* edit);
void ReadIdEdit(const QString& section, TEditStatic* edit);
