/*
 * Makes the strip codecs and the picture formats available to the rest of the program. One call to
 * kuvRegisterImaging handles both: the codecs through a table of static objects, the formats
 * through a loop over FileFormats. Code that looks up a codec or a format should run after it.
 */
#include "imaging/Registration.h"

#include "Common/localization/Localization.h"
#include "imaging/codecs/BitStreamCCITT3.h"
#include "imaging/codecs/BitStreamCCITT4.h"
#include "imaging/codecs/BitStreamJPEG.h"
#include "imaging/codecs/BitStreamLZW.h"
#include "imaging/codecs/BitStreamPackBits.h"
#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/codecs/BitStreamUnpacked.h"
#include "imaging/codecs/BitStreamZIP.h"
#include "imaging/formats/kuvCIT.h"
#include "imaging/formats/kuvJPEG.h"
#include "imaging/formats/kuvPNG.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "imaging/graphic/kuvGraphicFormats.h"

namespace {

// The class is held by reference, so the table makes no copy of a class object.
struct CFileFormat {
    const char* Extension;
    const char* Description;
    const TGraphicClass& Class;
};

// One class may serve several extensions; each pair of class and extension is a separate
// registration.
const CFileFormat FileFormats[] = {
    {"cit", "CIT Files by KuV", TkuvCIT::Class},
    {"jpeg", "JPEG Files by KuV", TkuvJPEG::Class},
    {"jpg", "JPEG Files by KuV", TkuvJPEG::Class},
    {"png", "PNG Files by KuV", TkuvPNG::Class},
    {"tcif", "TIFF Crypted Files by KuV", TkuvTIFF::Class},
    {"tiff", "TIFF Files by KuV", TkuvTIFF::Class},
    {"tif", "TIFF Files by KuV", TkuvTIFF::Class},
    {"tf8", "BigTIFF Files by KuV", TkuvTIFF::Class},
    {"btf", "BigTIFF Files by KuV", TkuvTIFF::Class},
};

} // namespace

void kuvRegisterImaging()
{
    // Being static, the table is built on the first call only and lives until the program ends.
    // Both ZIP tags create the same stream class.
    static const CBitstreamReg codecs[] = {
        {tcCCITT3, "CCITT3", CreateBitStream<TBitStreamCCITT3>},
        {tcCCITT4, "CCITT4", CreateBitStream<TBitStreamCCITT4>},
        {tcJPEG, "JPEG", CreateBitStream<TBitStreamJPEG>},
        {tcLZW, "LZW", CreateBitStream<TBitStreamLZW>},
        {tcPackBits, "PackBits", CreateBitStream<TBitStreamPackBits>},
        {tcNone, "Unpacked", CreateBitStream<TBitStreamUnpacked>},
        {tcZIP, "ZIP", CreateBitStream<TBitStreamZIP>},
        {tcZIPObsolete, "ZIP (Obsolete)", CreateBitStream<TBitStreamZIP>},
    };
    // The list is asked for each pair, so a repeated call adds no duplicates. Descriptions are
    // localized here, at registration, rather than when the table is initialised.
    for (const auto& [extension, description, graphicClass] : FileFormats)
        if (!kuvGetGraphicFormatsList().IsRegisteredForExt(graphicClass, extension))
            kuvRegisterFileFormat(extension, Localize(description), 0, graphicClass);
}
