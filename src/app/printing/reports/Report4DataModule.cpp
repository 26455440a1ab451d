#include "app/printing/reports/Report4DataModule.h"

TReport4DM::TReport4DM()
{
    frxRTFExport1.PictureType = gpBMP;
    frxRTFExport1.OfferInPreview();
    // Several pages go to files numbered after the chosen name, which a question about that name would not cover.
    frxJPEGExport1.OverwritePrompt = false;
    frxTIFFExport1.OverwritePrompt = false;
    frxJPEGExport1.OfferInPreview();
    frxTIFFExport1.OfferInPreview();
    frxPDFExport1.OfferInPreview();
}
