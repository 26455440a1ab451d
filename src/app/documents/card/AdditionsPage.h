#pragma once

#include "Controls/grid/DBGridExt.h"
#include "Controls/pages/PageControlExt.h"

struct CDBDocument;
class QLabel;
class TMemoryDataSet;

/// The card's page that lists the contract's agreements; it is shown only when there are some.
class TAdditionsPage : public TTabSheet {
    TMemoryDataSet* const AddDataSet;
    QLabel* const AddLabel;
    QStringList FExecutorTexts;
    int FExecutorWidth = 0;

public:
    explicit TAdditionsPage(TPageControlExt* pages);

    void Fill(const std::vector<CDBDocument>& agreements);
    /// Gives the executor's texts two lines a row, and widens their column from the width it has now, as designed or
    /// as stored for shorter texts, until each fits into them.
    void FitExecutorColumn();

    TDBGridExt* const AddDBGrid;

private:
    void DefineColumns();
    void AddRow(const CDBDocument& agreement);
    void WidenExecutorColumn();
    void AddDBGridPreDrawColumnCell(const TRect& rect, const TColumn* column, bool& drawDefault);
    /// The grid's font is settled only when it is polished.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
