/*
 * Loading and same-class assignment both replace the stored bytes through one setter, and saving
 * writes them back unchanged.
 */
#include "platform/graphics/FileGraphic.h"

#include "platform/runtime/Stream.h"

void TFileGraphic::Assign(TGraphic* source)
{
    if (source && &source->ClassType() != &ClassType())
        return TGraphic::Assign(source);
    SetBytes(source ? static_cast<TFileGraphic*>(source)->FBytes : QByteArray());
}

void TFileGraphic::LoadFromStream(TStream& stream)
{
    SetBytes(stream.ReadToEnd());
}

void TFileGraphic::SaveToStream(TStream& stream)
{
    stream.WriteBytes(FBytes);
}

void TFileGraphic::SetBytes(QByteArray bytes)
{
    // Comes first because it may raise, and the old bytes must then stay.
    Parse(bytes);
    FBytes = std::move(bytes);
    Changed();
}
