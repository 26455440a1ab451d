#pragma once

#include "imaging/core/kuvImageInfo.h"

class TBitStreamCustom;
class TStringList;

/// The strip codecs, by TIFF compression code.

using TBitStreamCreator = std::unique_ptr<TBitStreamCustom> (*)(const TkuvImageInfo& info);

template <class Codec>
std::unique_ptr<TBitStreamCustom> CreateBitStream(const TkuvImageInfo& info)
{
    return std::make_unique<Codec>(info);
}

struct STIFFComressionBitStream {
    TkuvTIFFCompression Compression;
    QString Name;
    TBitStreamCreator Creator;
};

/// Replaces any codec of that code.
void RegisterTiffBitStream(TkuvTIFFCompression compression, const QString& name, TBitStreamCreator creator);
void UnregisterTiffBitStream(TkuvTIFFCompression compression);
/// Both give null when no codec is registered for the code.
const STIFFComressionBitStream* FindTiffBitStream(TkuvTIFFCompression compression);
std::unique_ptr<TBitStreamCustom> CreateTiffBitStream(const TkuvImageInfo& info);
/// The names, newest first, with the code as each line's object.
void BuildCompressionList(TStringList& list);

/// Keeps a codec registered while it lives.
class CBitstreamReg {
public:
    CBitstreamReg(TkuvTIFFCompression compression, const QString& name, TBitStreamCreator creator);
    CBitstreamReg(const CBitstreamReg&) = delete;
    CBitstreamReg& operator=(const CBitstreamReg&) = delete;
    ~CBitstreamReg() { UnregisterTiffBitStream(FCompression); }

private:
    TkuvTIFFCompression FCompression;
};

/// These three raise "tifeInvalidCompression" when no codec is registered for the code.
std::unique_ptr<TBitStreamCustom> kuvRequireBitStream(const TkuvImageInfo& info);
/// What a page of that compression keeps for writing: the tables, for JPEG.
TkuvSharedBuffer kuvCreateBitStreamAdditionalData(TkuvTIFFCompression compression, int quality);
/// Lets the codec of the info's compression describe the data at the stream's position; false when it cannot.
bool kuvReadImageInfoFromBitStream(TkuvImageInfo& info, TStream& stream);
