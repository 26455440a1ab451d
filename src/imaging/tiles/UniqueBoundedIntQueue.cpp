/*
 * Threads a doubly linked list through an array indexed by value, so that no operation has to
 * search. Range checks sit in `Find`, which `Push` and `ExcludeValue` call before they touch a
 * node.
 */
#include "imaging/tiles/UniqueBoundedIntQueue.h"

#include "platform/runtime/Exception.h"

bool TUniqueBoundedIntQueue::Find(int value) const
{
    if (value < 0 || value >= GetBound())
        throw Exception("Value does not fit in bounds");
    return FNodes[value].IsQueued;
}

void TUniqueBoundedIntQueue::Push(int value)
{
    if (Find(value))
        throw Exception("Value is already in queue");
    FNodes[value] = {FBack, None, true};
    (FBack != None ? FNodes[FBack].Newer : FFront) = value;
    FBack = value;
    ++FCount;
}

int TUniqueBoundedIntQueue::Front() const
{
    if (FCount == 0)
        throw Exception("Queue is empty");
    return FFront;
}

int TUniqueBoundedIntQueue::Pop()
{
    // `Front` raises on an empty queue, before anything changes.
    const int oldest = Front();
    ExcludeValue(oldest);
    return oldest;
}

void TUniqueBoundedIntQueue::MoveValueToEnd(int value)
{
    // Removal comes first, because `Push` refuses a queued value.
    ExcludeValue(value);
    Push(value);
}

void TUniqueBoundedIntQueue::ExcludeValue(int value)
{
    if (!Find(value))
        throw Exception("Value is not in queue");
    // The links are copied out before the node is reset; a missing neighbour means that `FFront`
    // or `FBack` takes the link instead.
    const TUniqueBoundedIntQueueNode node = std::exchange(FNodes[value], {});
    (node.Older != None ? FNodes[node.Older].Newer : FFront) = node.Newer;
    (node.Newer != None ? FNodes[node.Newer].Older : FBack) = node.Older;
    --FCount;
}
