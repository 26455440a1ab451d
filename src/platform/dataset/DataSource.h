#pragma once

#include <QObject>
#include <functional>
#include <vector>

class TDataLink;
class TDataSet;
class TField;

/// Stands between a dataset and the controls that show it, so that the dataset can be exchanged under them.
/// Dataset, source and links may be destroyed in any order.
class TDataSource : public QObject {
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* GetDataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);

private:
    friend class TDataLink;
    friend class TDataSet;

    void ForEachLink(const std::function<void(TDataLink&)>& notice);

    TDataSet* FDataSet = nullptr;
    std::vector<TDataLink*> FLinks;
};

/// A control's end of a data source: derive from it and override the notices you need.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();

    TDataSource* GetDataSource() const { return FSource; }
    void SetDataSource(TDataSource* source);
    /// Null without a source or a dataset.
    TDataSet* GetDataSet() const;
    /// There is a dataset and it is open.
    bool GetActive() const;
    /// The dataset is in the edit or insert state.
    bool GetEditing() const;
    /// Puts an open, modifiable dataset into the edit state; answers GetEditing().
    bool Edit();

protected:
    /// The dataset opened, closed or was exchanged: drop every TField pointer and bookmark. This is the one notice
    /// that also comes while controls are disabled.
    virtual void ActiveChanged() {}
    /// Rows were added, removed, filtered, ordered or rewritten, or controls were enabled again. The cursor may
    /// be anywhere.
    virtual void DataSetChanged() {}
    /// The cursor moved by `distance` rows (perhaps 0); the rows are the same.
    virtual void DataSetScrolled(int /*distance*/) {}
    /// A field's type, alignment or display format changed.
    virtual void LayoutChanged() {}
    /// A value of the current row changed.
    virtual void RecordChanged(TField* /*field*/) {}
    /// The edit or insert state began or ended.
    virtual void EditingChanged() {}
    /// The row is about to be posted: write an open editor's text into its field.
    virtual void UpdateData() {}

private:
    friend class TDataSet;
    friend class TDataSource;

    TDataSource* FSource = nullptr;
};
