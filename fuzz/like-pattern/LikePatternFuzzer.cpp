#include "platform/dataset/LikePattern.h"

#include <cstdlib>
#include <cstring>

/// UTF-16 units, the pattern up to the first line feed and the text after it: matching the text once folded, or a
/// pattern "%x%" by a plain search, answers as matching it character by character does, in either case mode.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString input(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(input.data(), data, size / 2 * 2);
    const qsizetype split = input.indexOf(u'\n');
    const QString pattern = split < 0 ? input : input.left(split);
    const QString text = split < 0 ? QString() : input.mid(split + 1);
    QString folded;
    for (const bool ignoreCase : {false, true}) {
        const CLikePattern like(pattern, ignoreCase);
        if (like.MatchesFolded(ignoreCase ? FoldCase(text, folded) : QStringView(text)) != like.Matches(text))
            std::abort();
    }
    return 0;
}
