/*
 * Stores the items in the combo box's own QStandardItemModel, with id and kind as extra data
 * beside each text. Changes of rows and texts run inside the owner's ChangeItems, which afterwards
 * restores the selected item and the shown text. Ids and kinds are written directly, as they alter
 * neither. The binary form holds no texts, so the items must be there before ReadBinaryData is
 * called.
 */
#include "Controls/combo/ComboBoxExtStrings.h"

#include "Controls/combo/ComboBoxExt.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Stream.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"

#include <QStandardItemModel>
#include <QtEndian>

namespace {

constexpr int IdRole = Qt::UserRole;
// Missing data reads as 0, which is cikNormal, so Insert writes a kind just for the other ones.
constexpr int KindRole = Qt::UserRole + 1;

// QStandardItemModel sorts with this operator. It has to compare as SortedPlaceOf does, or the
// binary search there would run over a list in another order.
class CItem : public QStandardItem {
public:
    using QStandardItem::QStandardItem;
    bool operator<(const QStandardItem& other) const override { return AnsiCompareText(text(), other.text()) < 0; }
};

template <class Number>
Number ReadNumber(TStream& stream)
{
    Number value;
    stream.ReadBuffer(&value, sizeof value);
    return qFromLittleEndian(value);
}

template <class Number>
void WriteNumber(TStream& stream, Number value)
{
    value = qToLittleEndian(value);
    stream.WriteBuffer(&value, sizeof value);
}

} // namespace

// The cast relies on the standard model that QComboBox creates for itself. The pointer is fetched
// once, so the combo box must keep that model.
TComboBoxExtStrings::TComboBoxExtStrings(TComboBoxExt* owner)
    : FOwner(owner), FModel(static_cast<QStandardItemModel*>(owner->model()))
{
}

int TComboBoxExtStrings::GetCount() const
{
    return FModel->rowCount();
}

QStandardItem& TComboBoxExtStrings::Item(int index) const
{
    // The check comes first because the model returns null for a row it does not have.
    CheckListIndex(index, GetCount());
    return *FModel->item(index);
}

QString TComboBoxExtStrings::Get(int index) const
{
    return Item(index).text();
}

void TComboBoxExtStrings::Put(int index, const QString& text)
{
    FOwner->ChangeItems([&] { Item(index).setText(text); });
}

int TComboBoxExtStrings::GetIds(int index) const
{
    return Item(index).data(IdRole).toInt();
}

void TComboBoxExtStrings::SetIds(int index, int id)
{
    Item(index).setData(id, IdRole);
}

TComboBoxExtItemKind TComboBoxExtStrings::GetRowKind(int index) const
{
    return static_cast<TComboBoxExtItemKind>(Item(index).data(KindRole).toInt());
}

void TComboBoxExtStrings::PutRowKind(int index, TComboBoxExtItemKind kind)
{
    Item(index).setData(static_cast<int>(kind), KindRole);
    // The owner reads the kind back from the item, so it must be stored before this line.
    Item(index).setEnabled(FOwner->GetRowEnabled(index));
}

QStringList TComboBoxExtStrings::GetTexts() const
{
    QStringList texts;
    for (int i = 0; i < GetCount(); ++i)
        texts << Get(i);
    return texts;
}

int TComboBoxExtStrings::SortedPlaceOf(const QString& text) const
{
    // The search ends behind equal texts, so they keep the order in which they were added. For "B"
    // in A, B, B, C the range goes from 0..4 to 3..4 and then to 3..3, which gives 3.
    int first = 0, last = GetCount();
    while (first < last) {
        const int middle = (first + last) / 2;
        if (AnsiCompareText(text, Get(middle)) < 0)
            last = middle;
        else
            first = middle + 1;
    }
    return first;
}

int TComboBoxExtStrings::Add(TComboBoxExtItemKind kind, const QString& text, int id)
{
    const int index = FOwner->GetSorted() ? SortedPlaceOf(text) : GetCount();
    Insert(index, kind, text, id);
    return index;
}

void TComboBoxExtStrings::AddStrings(const QStringList& texts)
{
    for (const QString& text : texts)
        Add(text);
}

void TComboBoxExtStrings::AddStrings(const TStringList& strings)
{
    for (int i = 0; i < strings.GetCount(); ++i)
        AddObject(strings[i], static_cast<int>(strings.GetObject(i)));
}

void TComboBoxExtStrings::AddStrings(const TComboBoxExtStrings& other)
{
    // The count is taken once, so that adding a list to itself comes to an end.
    for (int i = 0, count = other.GetCount(); i < count; ++i)
        Add(other.GetRowKind(i), other.Get(i), other.GetIds(i));
}

void TComboBoxExtStrings::Insert(int index, TComboBoxExtItemKind kind, const QString& text, int id)
{
    // One more than the count is allowed, since inserting at the end is valid. Checking before the
    // item is created leaves nothing to free when the index is bad.
    CheckListIndex(index, GetCount() + 1);
    auto* item = new CItem(text);
    item->setData(id, IdRole);
    FOwner->ChangeItems([&] { FModel->insertRow(index, item); });
    // The kind can be set only now, because PutRowKind looks the row up in the model, which owns
    // the item from here on.
    if (kind != cikNormal)
        PutRowKind(index, kind);
}

void TComboBoxExtStrings::Delete(int index)
{
    CheckListIndex(index, GetCount());
    FOwner->ChangeItems([&] { FModel->removeRow(index); });
}

void TComboBoxExtStrings::Clear()
{
    if (GetCount() > 0)
        FOwner->ChangeItems([&] { FModel->removeRows(0, GetCount()); });
}

void TComboBoxExtStrings::Move(int from, int to)
{
    CheckListIndex(from, GetCount());
    CheckListIndex(to, GetCount());
    // Taking a row out ends its persistent index, so ChangeItems would lose the selection; it is
    // noted here and shown again below. The row leaves before it is inserted, so to is its final
    // place: Move(0, 2) turns A, B, C, D into B, C, A, D.
    const bool selected = FOwner->GetItemIndex() == from;
    FOwner->ChangeItems([&] { FModel->insertRow(to, FModel->takeRow(from)); });
    if (selected)
        FOwner->ShowState(to, Get(to));
}

void TComboBoxExtStrings::Exchange(int first, int second)
{
    // The first move shifts the other item by one place towards first. Exchange(0, 2) on A, B, C,
    // D gives B, C, A, D, and then Move(1, 0) gives C, B, A, D.
    Move(first, second);
    if (first != second)
        Move(first < second ? second - 1 : second + 1, first);
}

void TComboBoxExtStrings::Sort()
{
    FOwner->ChangeItems([&] { FModel->sort(0); });
}

int TComboBoxExtStrings::IndexOf(const QString& text) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (SameText(Get(i), text))
            return i;
    return -1;
}

int TComboBoxExtStrings::IndexOfObject(int id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetIds(i) == id)
            return i;
    return -1;
}

void TComboBoxExtStrings::ReadBinaryData(TStream& stream)
{
    const auto count = ReadNumber<qint32>(stream);
    for (int i = 0; i < count; ++i) {
        const auto kind = ReadNumber<quint8>(stream);
        const auto id = ReadNumber<qint32>(stream);
        // Records beyond the last item are still read, so the stream ends up behind the whole
        // block.
        if (i >= GetCount())
            continue;
        // A kind that the item already has wins over the stored one, and a number above the known
        // kinds is ignored. The id is taken in either case.
        if (GetRowKind(i) == cikNormal && kind <= cikDisabled)
            PutRowKind(i, static_cast<TComboBoxExtItemKind>(kind));
        SetIds(i, id);
    }
}

void TComboBoxExtStrings::WriteBinaryData(TStream& stream) const
{
    WriteNumber<qint32>(stream, GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        WriteNumber<quint8>(stream, GetRowKind(i));
        WriteNumber<qint32>(stream, GetIds(i));
    }
}

bool TComboBoxExtStrings::HasBinaryData() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetIds(i) != 0 || GetRowKind(i) != cikNormal)
            return true;
    return false;
}

bool TComboBoxExtStrings::EqualBinaryData(const TComboBoxExtStrings& other) const
{
    // Texts take no part in the comparison; counts, kinds and ids do.
    TMemoryStream own, others;
    WriteBinaryData(own);
    other.WriteBinaryData(others);
    return own.Bytes() == others.Bytes();
}

void TComboBoxExtStrings::ApplyKindPrefixes()
{
    for (int i = 0; i < GetCount(); ++i) {
        const QString text = Get(i);
        if (text.startsWith("/-") || text.startsWith("/#")) {
            // "/-Cities" becomes a separator with the text "Cities". The prefix is two characters
            // long, so text[1] exists.
            PutRowKind(i, text[1] == u'-' ? cikSeparator : cikDisabled);
            Put(i, text.mid(2));
        }
    }
}
