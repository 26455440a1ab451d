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

public:
    explicit TAdditionsPage(TPageControlExt* pages);

    void Fill(const std::vector<CDBDocument>& agreements);

    TDBGridExt* const AddDBGrid;

private:
    void DefineColumns();
    void AddRow(const CDBDocument& agreement);
    void AddDBGridPreDrawColumnCell();
};
