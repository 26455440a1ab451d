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

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

class TDBConnection;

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

/// On a cluster, another operator's save through another node that clashes with the card's. Once the card's
/// transaction, having written its first row, waits for a lock that `blocking` took on the card's node, `rivalling`
/// changes that row through the next node and commits, and the cluster refuses the card's transaction for it. Then
/// the lock goes.
class CRivalOnAnotherNode {
public:
    CRivalOnAnotherNode(const QString& blocking, const QString& rivalling);
    ~CRivalOnAnotherNode();
    CRivalOnAnotherNode(const CRivalOnAnotherNode&) = delete;
    CRivalOnAnotherNode& operator=(const CRivalOnAnotherNode&) = delete;

    /// Waits for the end, and tells whether the rival committed while the card's transaction waited.
    bool Clashed();

private:
    void Rival(std::int64_t card, const QString& rivalling);

    std::unique_ptr<TDBConnection> FBlocker;
    std::atomic<bool> FClashed = false;
    std::thread FThread;
};
