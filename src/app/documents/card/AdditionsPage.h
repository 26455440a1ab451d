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

public:
    explicit TAdditionsPage(TPageControlExt* pages);

    void Fill(const std::vector<CDBDocument>& agreements);
    /// Widens the executor's column until the texts of these agreements show whole; a stored layout may have narrowed
    /// it for shorter ones.
    void FitExecutorColumn();

    TDBGridExt* const AddDBGrid;

private:
    void DefineColumns();
    void AddRow(const CDBDocument& agreement);
    void AddDBGridPreDrawColumnCell();
};
