#pragma once

#include "platform/ui/ControlEvents.h"

#include <QListWidget>

class QMenu;

/// A list of rows to tick, each with a number, and a context menu that ticks only the current row, all or none.
class TCheckListBox : public QListWidget {
public:
    enum TCheckCommand { OnlyCurrent, All, None };

    /// The menu's items are named `itemPrefix` and 1, 2, 3.
    TCheckListBox(QWidget* parent, const QString& name, const QString& popupName, const QString& itemPrefix);

    /// These two do not fire `OnClickCheck`. A row past the last appends.
    void InsertRow(int row, const QString& text, bool checked, int64_t code = 0);
    void SetChecked(int row, bool checked);
    void AddRow(const QString& text, bool checked, int64_t code = 0) { InsertRow(count(), text, checked, code); }
    bool GetChecked(int row) const;
    /// In the order of the rows.
    std::vector<int64_t> GetCheckedCodes() const;

    /// The operator has changed a row's tick; that row is now the current one.
    TNotifyEvent OnClickCheck;
    /// An item of the menu has done its work.
    std::function<void(TCheckCommand command)> OnCheckCommand;
    /// The menu leaves the last row alone.
    bool LastRowIsPrompt = false;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RunCommand(TCheckCommand command);

    QMenu* const FPopup;
    bool FChangingFromCode = false;
};
