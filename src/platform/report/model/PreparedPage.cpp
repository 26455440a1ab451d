/*
 * Draws a page's objects band by band in their stored order, so later ones cover earlier ones, and
 * sets each object's printing flag before drawing it.
 */
#include "platform/report/model/PreparedPage.h"

void CPreparedPage::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY,
                         bool isPrinting) const
{
    for (const CPreparedBand& band : Bands) {
        for (const auto& view : band.Objects) {
            view->IsPrinting = isPrinting;
            view->Draw(canvas, scaleX, scaleY, offsetX, offsetY);
        }
    }
}
