#pragma once

#include "CustomForms/FramCustomQry.h"
#include "app/documents/list/DocumentQuery.h"

#include <optional>

struct CDBDocument;
class TComboBoxExt;
class TDateExt;
class TEditExt;
class TFirmFilterPanel;

/// The contract list: the contracts of one executor, with the filter below them.
class TFrameDocuments : public TFrameCustomQry {
    Q_OBJECT

public:
    explicit TFrameDocuments(QWidget* parent = nullptr);

    /// After every connect: takes the colours, the administrator's extra columns and the work kinds.
    void Setup(TAfterExecuteEvent afterOpen = {});
    /// The columns and the filter that an operator without stored settings gets.
    void ResetSettings();
    void SaveSettings(const QString& prefix) override;
    void LoadSettings(const QString& prefix) override;
    QWidget* GetFirstFocusControl() override;

    /// Sets the filter so that it shows the document (for an agreement, its contract) and moves there. False, with
    /// nothing changed, when there is no such document.
    bool FilterToDocument(int dc_id);
    /// Reads the rows again, in the order that the operator chose, and moves to the contract or, when that has left
    /// the list, stays near the former row and answers false. A filter that `FilterToDocument` set and the operator
    /// left alone first follows its contract's current end date, executor and state.
    bool RefreshAndLocate(int dc_id);

    /// An integer column of the current row; `DB_NULL_INT` when that is null or there is no row.
    int CurrentValue(const QString& fieldName) const;

protected:
    bool ParamsValid() override;
    void FillQuery(TDBQuery* query) override;
    void AfterOpenQuery(TDataSet* dataSet) override;
    void DBGridPreDrawColumnCell(TRect& rect, int gridCol, TColumn* column, TGridDrawState state, bool hilite,
                                 bool& drawDefault) override;

private:
    void ArrangeControls();
    void FillCombos();
    CDocumentFilter ReadFilter() const;
    void ShowFilter(const CDocumentFilter& filter);
    void ShowContract(const CDBDocument& contract);
    /// True when the filter had to change.
    bool FollowFoundContract();
    QObjectList StoredComponents() const;

    /// The system variables DOC_QUERY_SELECT, ready to follow the built-in columns, and DOC_QUERY_GRID.
    QString DocQuerySelect;
    QString DocQueryGrid;
    QStringList FAddedFields;

    /// The contract that `FilterToDocument` showed, and its filter as the controls then held it.
    struct CFoundContract {
        int dc_id;
        CDocumentFilter Filter;
    };
    std::optional<CFoundContract> FFoundContract;

    TFirmFilterPanel* const ExecutorPanel;
    TComboBoxExt* const WorkKindCombo;
    TComboBoxExt* const StateCombo;
    TEditExt* const PriceBeginEdit;
    TEditExt* const PriceEndEdit;
    TDateExt* const StartBeginDateExt;
    TDateExt* const StartEndDateExt;
    TDateExt* const StopBeginDateExt;
    TDateExt* const StopEndDateExt;
    TEditExt* const TextEdit;
};
