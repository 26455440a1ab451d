#include "app/printing/reports/Report4DataModule.h"

TReport4DM::TReport4DM()
{
    frxRTFExport1.PictureType = gpBMP;
    frxRTFExport1.OfferInPreview();
    frxJPEGExport1.OfferInPreview();
    frxTIFFExport1.OfferInPreview();
    frxPDFExport1.OfferInPreview();
}
