/*
 * Folds a row's text, keeping the unfolded one in per-thread scratch space.
 */
#include "platform/dataset/RowStore.h"

#include "platform/dataset/LikePattern.h"

QStringView CRowStore::ReadFoldedText(int id, int field, QString& buffer) const
{
    thread_local QString text;
    return FoldCase(ReadText(id, field, text), buffer);
}
