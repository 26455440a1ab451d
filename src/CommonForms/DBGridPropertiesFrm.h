#pragma once

#include "CustomForms/CustomSearchFrm.h"

class QListWidget;
class QListWidgetItem;
class QStatusBar;
class QTabBar;
class QTableWidget;
class TButtonPict;
class TDBGridColumns;

/// Lets the operator choose which columns of a grid are shown and in which order, and optionally rename them.
class TDBGridPropertiesForm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TDBGridPropertiesForm(QWidget* owner = nullptr);

    /// Shows the dialog and returns its modal result; only `mrOk` changes the columns. Without `namesMode`, hidden
    /// columns that have no title of their own are not offered.
    int EditColumns(TDBGridColumns* columns, bool namesMode = false);

private:
    void SetUpCaptionGrid();
    void Fill(const TDBGridColumns& columns, bool namesMode);
    void Apply(TDBGridColumns& columns) const;
    void MoveItem(int from, int to);
    QList<QListWidgetItem*> Items() const;
    QString TitleOf(int column) const;
    bool IsUnnamed(int column) const;

    void TabControlChange();
    void CheckListBoxClick();
    void CaptionGridSetEditText();
    void RefreshStatus();
    void OkBtnClick();

    QTabBar* const TabControl;
    QListWidget* const CheckListBox;
    QTableWidget* const CaptionGrid;
    TButtonPict* const UpButton;
    TButtonPict* const DownButton;
    QPushButton* const OkBtn;
    QPushButton* const CancelBtn;
    QStatusBar* const StatusBar;
    bool FOrderChanged = false;
};
