#pragma once

#include "platform/graphics/Graphic.h"

#include <QByteArray>

/// A graphic that is shown but never edited, and so is saved as the very bytes it was loaded from.
class TFileGraphic : public TGraphic {
public:
    void Assign(TGraphic* source) override;
    bool GetEmpty() const override { return FBytes.isEmpty(); }
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

protected:
    /// Takes what it needs from the new bytes, which may be none; raises, changing nothing, when they are not valid.
    virtual void Parse(const QByteArray& bytes) = 0;
    const QByteArray& GetBytes() const { return FBytes; }

private:
    void SetBytes(QByteArray bytes);

    QByteArray FBytes;
};
