#pragma once

#include "platform/report/ObjectList.h"
#include "platform/report/output/PdfExport.h"
#include "platform/report/output/RtfExport.h"
#include "reports/ImageExports.h"
#include "reports/frxPictRnd.h"

/// Holds, for the whole run, the add-ons that every report may use: further objects and the preview's export formats.
class TReport4DM {
public:
    TReport4DM();

    TfrxRichObject frxRichObject1;
    TfrxPictRndObject frxPictRndObject1;
    TfrxRTFExport frxRTFExport1;
    TfrxJPEGExport frxJPEGExport1;
    TfrxTIFFExport frxTIFFExport1;
    TfrxPDFExport frxPDFExport1;
};
