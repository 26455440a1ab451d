#pragma once

#include "platform/graphics/Color.h"

#include <QFont>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class TColumn;
class TDBGrid;
class TDBGridColumns;
class TField;

/// The heading of a column. Its caption is the field name until one is set; its font is the grid's title font.
class TColumnTitle : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)

public:
    explicit TColumnTitle(TColumn& column) : FColumn(column) {}

    /// The field name until it is set. A line feed starts a new line.
    QString GetCaption() const;
    void SetCaption(const QString& caption);
    QFont GetFont() const;
    TColor GetColor() const { return clBtnFace; }
    Qt::Alignment GetAlignment() const { return Qt::AlignLeft; }

private:
    friend class TColumn;

    TColumn& FColumn;
    std::optional<QString> FCaption;
};

/// One column of a grid, made and owned by a TDBGridColumns. What has not been set follows the field and the grid.
class TColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* Title READ GetTitle)

public:
    explicit TColumn(TDBGridColumns& collection) : FCollection(collection) {}

    /// Copies all settings but the place in the collection.
    virtual void Assign(const TColumn& source);

    /// Null in a collection that has no grid.
    TDBGrid* GetGrid() const;
    int GetIndex() const;
    void SetIndex(int index);

    const QString& GetFieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    /// Null unless the grid's dataset is open and has a field of that name.
    TField* GetField() const;
    /// What the cell shows for the row that the field reads.
    virtual QString GetDisplayText() const;

    /// In pixels; a hidden column keeps its width.
    int GetWidth() const { return FWidth ? *FWidth : DefaultWidth(); }
    void SetWidth(int width);
    /// Fits the field and the caption; 64 without a field.
    int DefaultWidth() const;
    /// Widens the column beyond the width that is set, so that the caption and each of the texts show whole; again
    /// whenever the grid's font changes, as it does when the grid is polished.
    void WidenToFit(const QStringList& texts);
    void WidenToFit();
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool visible);

    TColumnTitle* GetTitle() { return &FTitle; }
    const TColumnTitle* GetTitle() const { return &FTitle; }
    QFont GetFont() const;
    void SetFont(const QFont& font);
    /// The grid's colour.
    TColor GetColor() const;
    /// The field's alignment.
    Qt::Alignment GetAlignment() const;
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { Change(FReadOnly, readOnly); }

protected:
    /// Stores a different value and tells the collection.
    template <class Member, class Value>
    void Change(Member& member, const Value& value)
    {
        if (member == value)
            return;
        member = value;
        Changed();
    }
    void Changed();

private:
    friend class TColumnTitle;
    friend class TDBGridColumns;

    TDBGridColumns& FCollection;
    TColumnTitle FTitle{*this};
    QString FFieldName;
    std::optional<int> FWidth;
    QStringList FTextsToFit;
    /// The width as it was set, before the texts widened it.
    std::optional<int> FWidthBeforeFit;
    std::optional<QFont> FFont;
    bool FVisible = true;
    bool FReadOnly = false;
};

/// In the default state the grid keeps one column for each field, or a single blank one while it has no fields.
enum TDBGridColumnsState { csDefault, csCustomized };

/// Columns in the order in which they are shown. Works without a grid too. A bad index raises `EListError`.
class TDBGridColumns {
public:
    using TFactory = std::unique_ptr<TColumn> (*)(TDBGridColumns& collection);

    /// Without a factory the items are plain columns.
    explicit TDBGridColumns(TDBGrid* grid = nullptr, TFactory factory = nullptr) : FGrid(grid), FFactory(factory) {}
    TDBGridColumns(const TDBGridColumns&) = delete;
    TDBGridColumns& operator=(const TDBGridColumns&) = delete;
    virtual ~TDBGridColumns() = default;

    TDBGrid* GetGrid() const { return FGrid; }
    TDBGridColumnsState GetState() const { return FState; }
    int GetCount() const { return int(FItems.size()); }
    TColumn* GetColumn(int index) const;
    int IndexOf(const TColumn* column) const;
    /// For paths such as "Columns[1].Title.Caption" in a language file.
    QObjectList AsObjects() const;
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    /// The first added column takes the place of the default ones.
    TColumn* Add();
    /// Removing the last column brings the default state back.
    void Delete(int index);
    void Clear();
    void Move(int from, int to);
    void Assign(const TDBGridColumns& source);

    /// The calls nest; the owner hears of the changes once, at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

protected:
    /// Tells the owner that columns or their settings changed.
    virtual void Update();

private:
    friend class TColumn;
    friend class TDBGrid;

    void Changed();
    std::unique_ptr<TColumn> NewColumn();
    /// In the default state leaves exactly one column for each name, keeping those that exist. Tells nobody.
    void MatchDefaultColumns(const QStringList& fieldNames);

    TDBGrid* FGrid;
    TFactory FFactory;
    std::vector<std::unique_ptr<TColumn>> FItems;
    TDBGridColumnsState FState = csDefault;
    int FUpdateCount = 0;
    bool FChangePending = false;
};

/// Holds the update bracket of a column collection or a grid open for as long as it lives.
template <class Target>
class CUpdateBracket {
public:
    explicit CUpdateBracket(Target& target) : FTarget(target) { target.BeginUpdate(); }
    ~CUpdateBracket() { FTarget.EndUpdate(); }
    CUpdateBracket(const CUpdateBracket&) = delete;
    CUpdateBracket& operator=(const CUpdateBracket&) = delete;

private:
    Target& FTarget;
};
