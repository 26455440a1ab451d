#pragma once

#include "CustomForms/FramCustomQry.h"
#include "app/queries/DBCustomQueryRoutines.h"
#include "platform/runtime/StringList.h"

class TComboBoxExt;
class TFrameDataSetParams;
class TSaveGridBasic;

/// The statistics tab: the list of stored queries, the parameters of the chosen one, and its result. Each query's
/// values and column layout are kept in the operator's options.
class TFrameCustomQueries : public TFrameCustomQry {
    Q_OBJECT

public:
    explicit TFrameCustomQueries(QWidget* parent = nullptr);
    ~TFrameCustomQueries() override;

    /// Loads the queries and shows the first.
    void Initialize(TAfterExecuteEvent onAfterExecute = {});
    /// Drops the queries and the parameters, without saving.
    void Clear();
    /// Closes the result and saves the current query's values and layout. Never raises.
    void SaveQueryState();
    /// The sizes of the panels and the chosen query.
    void SaveSettings(const QString& prefix) override;
    void LoadSettings(const QString& prefix) override;
    QWidget* GetFirstFocusControl() override;

    /// What the options "chartX" and "chartY" make of the open result; false when that is no chart. The Y fields and
    /// their captions are joined by "|". `paramTexts`, when given, gets the run's parameters appended, a line each.
    bool GetChartSettings(QString& name, QString& caption, QString& xField, QString& xCaption, QString& yFields,
                          QString& yCaptions, TDataSet*& dataSet, TStringList* paramTexts = nullptr) const;
    /// The query's caption, the date and the run's parameters.
    void WriteExportTitle(TSaveGridBasic* exporter) const;

    /// What an export's title calls the database.
    QString SourceName;

    QFrame* const PanelLeft;
    TButtonPict* const ExecuteToolButton;
    TComboBoxExt* const QueriesCombo;
    TFrameDataSetParams* const FrameDSParams;
    QSplitter* const SplitterVert;
    QSplitter* const SplitterHorz;

protected:
    bool ParamsValid() override;
    void FillQuery(TDBQuery* query) override;
    void AfterOpenQuery(TDataSet* dataSet) override;
    void AfterExecute(TDBGridExt* grid) override;

private:
    void Arrange();
    void ApplyPanelSizes();
    /// Null when none is selected.
    const CQuerySettings* CurrentQuery() const;
    QString GetQueryText() const;
    /// With the parameters' values in place.
    QString BuildSql();
    void LoadQueries();
    void QueriesComboChange();
    void BuildParamPanel();
    void CloseResult();

    QString GetStateSection() const;
    void SaveParamValues();
    void LoadParamValues();
    void SaveGridColumns();
    void LoadGridColumns();

    void ApplyNumericFormats(const QString& numerics);
    /// The title of the field's column; nothing when the result or the grid lacks the field.
    std::optional<QString> ColumnCaption(const QString& field) const;

    std::vector<CQuerySettings> FQueries;
    int FCurrentIndex;
    /// Of the last run, in the panel's order.
    QStringList FParamTexts;
    /// The operator's layout of the current query, kept while there is no result.
    QString FGridLayoutText;
    /// As the operator has set them: a tab that was never shown has no sizes of its own.
    int FParamPanelHeight = 149;
    int FLeftPanelWidth = 305;
};
