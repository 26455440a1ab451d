/*
 * Keeps lines and their numbers in two parallel containers, where equal indexes belong together.
 * Insertions and removals go through `Insert` and `Delete`, which change both containers, so the
 * lengths stay equal. Name and value access finds the "=" in the line on each call, and nothing
 * about it is stored.
 */
#include "platform/runtime/StringList.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"

#include <numeric>

namespace {

template <class Items, class Test>
int IndexWhere(const Items& items, Test test)
{
    const auto found = std::find_if(items.begin(), items.end(), test);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

// `FObjects` takes its size from `FLines`, which works because `FLines` is declared, and so
// initialized, first. The numbers start at 0.
TStringList::TStringList(QStringList lines) : FLines(std::move(lines)), FObjects(FLines.size()) {}

TStringList TStringList::FromText(const QString& text)
{
    return SplitLines(text);
}

const QString& TStringList::operator[](int index) const
{
    CheckListIndex(index, GetCount());
    return FLines[index];
}

void TStringList::SetString(int index, const QString& line)
{
    CheckListIndex(index, GetCount());
    FLines[index] = line;
}

intptr_t TStringList::GetObject(int index) const
{
    CheckListIndex(index, GetCount());
    return FObjects[index];
}

void TStringList::SetObject(int index, intptr_t object)
{
    CheckListIndex(index, GetCount());
    FObjects[index] = object;
}

int TStringList::Add(const QString& line, intptr_t object)
{
    Insert(GetCount(), line, object);
    return GetCount() - 1;
}

void TStringList::AddStrings(const TStringList& other)
{
    // The count is taken before the loop, so adding a list to itself ends after doubling it.
    for (int index = 0, count = other.GetCount(); index < count; ++index)
        Add(other[index], other.GetObject(index));
}

void TStringList::Insert(int index, const QString& line, intptr_t object)
{
    // One more than the last index is allowed, which is how `Add` appends.
    CheckListIndex(index, GetCount() + 1);
    FLines.insert(index, line);
    FObjects.insert(FObjects.begin() + index, object);
}

void TStringList::Delete(int index)
{
    CheckListIndex(index, GetCount());
    FLines.removeAt(index);
    FObjects.erase(FObjects.begin() + index);
}

void TStringList::Move(int from, int to)
{
    // Checked before anything is removed, so a bad target leaves the list unchanged. `to` is the
    // index after the move: moving 0 to 2 in A B C D gives B C A D.
    CheckListIndex(to, GetCount());
    // A copy, since `Delete` removes the original before `Insert` needs it.
    const QString line = (*this)[from];
    const intptr_t object = FObjects[from];
    Delete(from);
    Insert(to, line, object);
}

void TStringList::Clear()
{
    *this = {};
}

void TStringList::Sort()
{
    // Sorts indexes instead of lines so that each number can follow its line: "b", "a" gives the
    // order 1, 0. The stable sort keeps lines that compare equal in their former order.
    std::vector<int> order(FLines.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int left, int right) { return AnsiCompareText(FLines.at(left), FLines.at(right)) < 0; });
    TStringList sorted;
    for (const int index : order)
        sorted.Add(FLines.at(index), FObjects[index]);
    *this = std::move(sorted);
}

int TStringList::IndexOf(QStringView line) const
{
    return IndexWhere(FLines, [&](const QString& candidate) { return SameText(candidate, line); });
}

int TStringList::IndexOfName(QStringView name) const
{
    return IndexWhere(FLines, [&](const QString& line) {
        // The first "=" must stand right after the name, so "a" does not find "ab=1". A line
        // without "=" gives -1 and cannot match.
        return line.indexOf(u'=') == name.size() && line.startsWith(name, Qt::CaseInsensitive);
    });
}

QString TStringList::GetName(int index) const
{
    const QString& line = (*this)[index];
    // The -1 for a missing "=" is raised to 0, because `left` with a negative length would return
    // the whole line.
    return line.left(std::max<qsizetype>(line.indexOf(u'='), 0));
}

QString TStringList::GetValueFromIndex(int index) const
{
    const QString& line = (*this)[index];
    const qsizetype sign = line.indexOf(u'=');
    // Later signs belong to the value: "a=b=c" gives "b=c".
    return sign < 0 ? QString() : line.mid(sign + 1);
}

QString TStringList::GetValue(QStringView name) const
{
    const int index = IndexOfName(name);
    return index < 0 ? QString() : GetValueFromIndex(index);
}

void TStringList::SetValue(const QString& name, const QString& value)
{
    const int index = IndexOfName(name);
    // An existing line keeps its place and number but takes the caller's spelling of the name; a
    // new one is appended at the end.
    if (!value.isEmpty())
        SetString(index < 0 ? Add({}) : index, name + u'=' + value);
    else if (index >= 0)
        Delete(index);
}

QString TStringList::GetText() const
{
    // An empty list gives an empty text, whereas a list of one empty line gives a single line
    // break.
    return IsEmpty() ? QString() : FLines.join("\r\n") + "\r\n";
}

void TStringList::SetText(const QString& text)
{
    *this = FromText(text);
}
