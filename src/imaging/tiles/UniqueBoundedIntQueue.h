#pragma once

#include <vector>

/// Distinct numbers from 0 to a bound, oldest first; every operation takes constant time. Misuse raises `Exception`.
class TUniqueBoundedIntQueue {
public:
    explicit TUniqueBoundedIntQueue(int bound = 0) : FNodes(bound) {}

    void Init(int bound) { *this = TUniqueBoundedIntQueue(bound); }
    void Clear() { Init(0); }
    int GetBound() const { return int(FNodes.size()); }
    int GetCount() const { return FCount; }

    bool Find(int value) const;
    void Push(int value);
    int Front() const;
    int Pop();
    void MoveValueToEnd(int value);
    void ExcludeValue(int value);

private:
    static constexpr int None = -1;

    struct TUniqueBoundedIntQueueNode {
        int Older = None, Newer = None;
        bool IsQueued = false;
    };

    std::vector<TUniqueBoundedIntQueueNode> FNodes; ///< by value
    int FFront = None, FBack = None, FCount = 0;
};
