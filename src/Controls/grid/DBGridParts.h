#pragma once

#include "Controls/grid/DBGrid.h"
#include "platform/dataset/DataSource.h"

#include <QHeaderView>

/// The helpers that a TDBGrid is made of. Nobody else needs them.

class CGridDataLink : public TDataLink {
public:
    explicit CGridDataLink(TDBGrid& grid) : FGrid(grid) {}

protected:
    void ActiveChanged() override { FGrid.LinkActiveChanged(); }
    void DataSetChanged() override { FGrid.RowsChanged(); }
    void DataSetScrolled(int) override { FGrid.Scroll(); }
    void LayoutChanged() override { FGrid.LayoutChanged(); }
    void RecordChanged(TField*) override { FGrid.Invalidate(); }
    void EditingChanged() override { FGrid.Invalidate(); }
    void UpdateData() override { FGrid.UpdateData(); }

private:
    TDBGrid& FGrid;
};

/// Tells Qt the grid's size, and assistive tools its texts. Painting does not go through it.
class CGridModel : public QAbstractTableModel {
public:
    explicit CGridModel(TDBGrid& grid) : QAbstractTableModel(&grid), FGrid(grid) {}

    /// A change resets the headers' sections.
    void Resize(int rows, int columns);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : FColumns; }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TColumn* ColumnAt(int index) const;

    TDBGrid& FGrid;
    int FRows = 0;
    int FColumns = 0;
};

/// The row of titles or the indicator column. It keeps the sections' sizes and leaves all else to the grid.
class CGridHeader : public QHeaderView {
public:
    CGridHeader(Qt::Orientation orientation, TDBGrid& grid);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    TDBGrid& FGrid;
};
