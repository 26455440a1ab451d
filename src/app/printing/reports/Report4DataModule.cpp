#include "app/printing/reports/Report4DataModule.h"

TReport4DM::TReport4DM()
{
    frxRTFExport1.PictureType = gpBMP;
    // The file chosen in the save dialog is replaced without a further question (images of several pages go to files
    // numbered after that name, which the question would not cover anyway).
    for (TfrxCustomExportFilter* filter : std::initializer_list<TfrxCustomExportFilter*>{
             &frxRTFExport1, &frxJPEGExport1, &frxTIFFExport1, &frxPDFExport1}) {
        filter->OverwritePrompt = false;
        filter->OfferInPreview();
    }
}
