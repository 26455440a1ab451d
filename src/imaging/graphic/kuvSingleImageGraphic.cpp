/*
 * Holds a one-page graphic to its one page: a count of one changes nothing, any other is refused.
 */
#include "imaging/graphic/kuvSingleImageGraphic.h"

#include "imaging/core/kuvErrors.h"

const TGraphicClass TkuvSingleImageGraphic::Class{"TkuvSingleImageGraphic", &TkuvCustomGraphic::Class};

void TkuvSingleImageGraphic::SetPagesCount(int count)
{
    kuvRequire(count == 1, "Single-image graphic must contain one page");
}
