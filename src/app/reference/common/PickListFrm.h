#pragma once

#include "Common/MemoryDataSet.h"
#include "CustomForms/CustomSearchFrm.h"
#include "CustomForms/FormLayout.h"

class TAction;
class TActionList;
class TButtonPict;
class TDBGridExt;
class TEditExt;
class TTimer;

/// A list in memory that narrows as the operator types; when nothing is left, the typed values can be taken instead.
/// Every row has the field "index", its place in the derived form's records.
class TPickListForm : public TCustomSearchForm {
    Q_OBJECT

public:
    /// Makes the list follow the filter fields now.
    void ApplyFilter();

    void SaveState() override;
    void RestoreState() override;

    TMemoryDataSet DataSet;

protected:
    TPickListForm(QWidget* owner, const QString& gridName, const QString& selectCaption);

    /// Call once, when the grid has its columns.
    void SetContent(const QString& prompt, CLayoutItem filterFields);
    /// What rows are ordered by where the column that the operator has clicked does not decide.
    void SetDefaultOrder(const QString& field);
    /// Reopens the data set with `count` rows, whose other fields `fillRow` sets.
    void FillRows(int count, const std::function<void(int index)>& fillRow);
    /// True when the operator has chosen; see `SelectedIndex`.
    bool ShowList(QWidget* firstFocus);

    /// The tests that a row must pass; empty ones are left out.
    virtual QStringList FilterConditions() const = 0;
    /// The test that the field contains what is typed; empty when nothing is.
    static QString Contains(const QString& field, const TEditExt* edit);
    TEditExt* MakeFilterEdit(const QString& name, int maxLength = 0);
    /// The label of the first filter field, which explains them all.
    QLabel* MakeNameLabel(const QString& name, const QString& caption);
    void FilterFieldChange();

    bool HasRows() const { return DataSet.GetRecordCount() > 0; }
    /// -1 without rows.
    int CurrentIndex() const;
    /// Whether or not the filter, which may have run meanwhile, still shows it.
    void DeleteRow(int index);

    bool FormKeyDown(QKeyEvent& key) override;
    void FormClose() override;

    /// Of the chosen row; -1 when the typed values are to be taken.
    int SelectedIndex = -1;
    TActionList* const ActionList;
    TDBGridExt* const Grid;

private:
    void SetUpGrid();
    void GridChangeOrderField();
    void ActUpdate();
    void ActSelectExecute();

    TTimer* const Timer;
    TButtonPict* const SelButton;
    TAction* ActSelect = nullptr;
    TAction* ActAcceptTyped = nullptr;
};
