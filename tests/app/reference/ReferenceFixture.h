#pragma once

#include "Common/options/OptionsStores.h"
#include "Controls/grid/DBGridExt.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "platform/runtime/ScopeExit.h"
#include "support/appdata/AppData.h"
#include "support/forms/Dialogs.h"
#include "support/grid/TestGrid.h"
#include "support/input/Input.h"
#include "support/main/Testing.h"

#include <gtest/gtest.h>

/// Asked before a card closes without saving what the operator typed.
inline const QString UnsavedQuestion = "Зміни не збережено. Закрити картку без збереження?";

/// The demo firm with "admin" logged in, and what the main window would supply: options and the organisation chooser.
class CReferenceTest : public testing::Test {
protected:
    /// The organisation chooser will come, and the entry of that name is picked.
    void ExpectFirmChoice(const QString& shortName);
    /// The operator chooser will come; the first row that the search finds is picked.
    void ExpectUserChoice(const QString& search);
    /// OK is clicked and refused with the message; the card stays open, with the focus on that control if one is named.
    void ExpectRefusal(QDialog& card, const QString& message, const QString& focused = {});

    CAppData Data;
    TOptionsMemory Options;
    CScopedValue<TCustomOptions*> OptionsInUse{g_MemOptions, &Options};
    TSelectOwnedFirmForm Selector;
    CDialogs Dialogs;
};

QString TextOf(const QWidget& form, const QString& control);
void Enter(QWidget& form, const QString& control, const QString& text);
bool IsShown(const QWidget& form, const QString& control);
/// A column of the form's grid, joined by commas.
QString Listed(const QWidget& form, const QString& field);
/// The same of a query's only column.
QString SqlList(const QString& query);
