/*
 * Keeps one list of codecs keyed by compression code and makes codec objects from it. Registering
 * first removes the entry of the same code, so a lookup has at most one match. The functions at
 * the end create a codec for a single task and let it go again when they return.
 */
#include "imaging/codecs/BitStreamRegistry.h"

#include "imaging/codecs/BitStreamCustom.h"
#include "imaging/core/kuvErrors.h"
#include "platform/runtime/StringList.h"

namespace {

/// Newest first.
std::vector<STIFFComressionBitStream>& Codecs()
{
    // Made at the first call, so a registration during another file's static initialisation finds
    // it ready. A static CBitstreamReg is complete only after this list, and is therefore
    // destroyed before it.
    static std::vector<STIFFComressionBitStream> codecs;
    return codecs;
}

} // namespace

void RegisterTiffBitStream(TkuvTIFFCompression compression, const QString& name, TBitStreamCreator creator)
{
    UnregisterTiffBitStream(compression);
    Codecs().insert(Codecs().begin(), {compression, name, creator});
}

void UnregisterTiffBitStream(TkuvTIFFCompression compression)
{
    std::erase_if(Codecs(), [=](const STIFFComressionBitStream& codec) { return codec.Compression == compression; });
}

// The pointer leads into the list itself, so it must not be kept across a registration or removal.
const STIFFComressionBitStream* FindTiffBitStream(TkuvTIFFCompression compression)
{
    for (const STIFFComressionBitStream& codec : Codecs())
        if (codec.Compression == compression)
            return &codec;
    return nullptr;
}

std::unique_ptr<TBitStreamCustom> CreateTiffBitStream(const TkuvImageInfo& info)
{
    const STIFFComressionBitStream* codec = FindTiffBitStream(info.Compression);
    return codec ? codec->Creator(info) : nullptr;
}

void BuildCompressionList(TStringList& list)
{
    list.Clear();
    for (const STIFFComressionBitStream& codec : Codecs())
        list.Add(codec.Name, codec.Compression);
}

CBitstreamReg::CBitstreamReg(TkuvTIFFCompression compression, const QString& name, TBitStreamCreator creator)
    : FCompression(compression)
{
    RegisterTiffBitStream(compression, name, creator);
}

std::unique_ptr<TBitStreamCustom> kuvRequireBitStream(const TkuvImageInfo& info)
{
    auto codec = CreateTiffBitStream(info);
    // A creator that returns null ends here too.
    kuvRequire(codec != nullptr, "tifeInvalidCompression");
    return codec;
}

TkuvSharedBuffer kuvCreateBitStreamAdditionalData(TkuvTIFFCompression compression, int quality)
{
    TkuvImageInfo info;
    info.Compression = compression;
    TkuvSharedBufferRW data;
    kuvRequireBitStream(info)->PrepareAdditionalData(data, true, quality);
    return data;
}

bool kuvReadImageInfoFromBitStream(TkuvImageInfo& info, TStream& stream)
{
    // The info serves both ways: its Compression picks the codec, which then fills in the rest.
    const auto codec = kuvRequireBitStream(info);
    codec->SetStream(&stream);
    return codec->GetImageInfo(info);
}
