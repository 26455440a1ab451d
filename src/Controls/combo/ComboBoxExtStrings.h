#pragma once

#include <QStringList>
#include <functional>

class QStandardItem;
class QStandardItemModel;
class TComboBoxExt;
class TStream;
class TStringList;

/// Separators and disabled items cannot be chosen, provided that the combo box has `ceoExtendedDraw`.
enum TComboBoxExtItemKind { cikNormal, cikSeparator, cikDisabled };

/// The items of a `TComboBoxExt`: a text, an id and a kind each. No change of the list selects an item or fires an
/// event. A bad index raises `EStringListError`.
class TComboBoxExtStrings {
public:
    explicit TComboBoxExtStrings(TComboBoxExt* owner);

    int GetCount() const;
    QString Get(int index) const;
    QString operator[](int index) const { return Get(index); }
    void Put(int index, const QString& text);
    int GetIds(int index) const;
    void SetIds(int index, int id);
    TComboBoxExtItemKind GetRowKind(int index) const;
    void PutRowKind(int index, TComboBoxExtItemKind kind);
    QStringList GetTexts() const;

    /// These return the new item's index, which in a sorted list need not be the last.
    int Add(const QString& text) { return Add(cikNormal, text, 0); }
    int AddObject(const QString& text, int id) { return Add(cikNormal, text, id); }
    int Add(TComboBoxExtItemKind kind, const QString& text, int id);
    void AddStrings(const QStringList& texts);
    /// The objects become the ids.
    void AddStrings(const TStringList& strings);
    void AddStrings(const TComboBoxExtStrings& other);
    void Insert(int index, const QString& text) { Insert(index, cikNormal, text, 0); }
    void Insert(int index, TComboBoxExtItemKind kind, const QString& text, int id);
    void Delete(int index);
    /// A combo box for free text keeps its text.
    void Clear();
    void Exchange(int first, int second);
    void Move(int from, int to);
    /// In the order of a Ukrainian dictionary.
    void Sort();

    /// Both give -1 when there is none; texts are compared without regard to case.
    int IndexOf(const QString& text) const;
    int IndexOfObject(int id) const;

    /// Kinds and ids as bytes: a 32-bit count, then a byte and a 32-bit id for each item, little-endian.
    void ReadBinaryData(TStream& stream);
    void WriteBinaryData(TStream& stream) const;
    bool HasBinaryData() const;
    bool EqualBinaryData(const TComboBoxExtStrings& other) const;
    /// Turns the items that begin with "/-" into separators and those with "/#" into disabled ones.
    void ApplyKindPrefixes();

    TComboBoxExt* GetComboBoxExt() const { return FOwner; }

private:
    QStandardItem& Item(int index) const;
    int SortedPlaceOf(const QString& text) const;

    TComboBoxExt* FOwner;
    QStandardItemModel* FModel;
};
