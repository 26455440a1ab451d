/*
 * Looks up a laid-out line by text, font, resolution and direction, and on a miss shapes it and
 * hands it to the cache, which owns it from then on.
 */
#include "Controls/grid/ShapedLines.h"

#include <QPaintDevice>

size_t qHash(const CShapedLines::CKey& key, size_t seed)
{
    return qHashMulti(seed, key.Line, key.Font, key.DpiX, key.DpiY, int(key.Direction));
}

const QTextLayout& CShapedLines::Get(const QString& line, const QFont& font, const QPaintDevice& device,
                                     Qt::LayoutDirection direction)
{
    CKey key{line, font, device.logicalDpiX(), device.logicalDpiY(), direction};
    if (const QTextLayout* kept = FLines.object(key))
        return *kept;

    auto layout = std::make_unique<QTextLayout>(line, font);
    QTextOption option;
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine shaped = layout->createLine();
    // Wide enough that a cell's line is not broken.
    shaped.setLineWidth(0x01000000);
    shaped.setPosition({0, 0});
    layout->endLayout();
    const QTextLayout& laidOut = *layout;
    // Each entry costs 1 and the room is at least 1024, so insert keeps the new layout. The
    // returned reference lasts only until later calls evict it.
    FLines.insert(std::move(key), layout.release());
    return laidOut;
}
