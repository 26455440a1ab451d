#pragma once

#include "platform/report/ObjectList.h"
#include "platform/report/output/PdfExport.h"
#include "platform/report/output/RtfExport.h"

/// Holds, for the whole run, the add-ons that every report may use: further objects and the preview's export formats.
class TReport4DM {
public:
    TReport4DM();

    TfrxRichObject frxRichObject1;
    TfrxRTFExport frxRTFExport1;
    TfrxPDFExport frxPDFExport1;
};
