/*
 * Keeps two background colours and picks one by asking the derived class through LooksReadOnly().
 * Each setter stores its colour before it calls UpdateColor(), so an override that reads
 * GetColor() there gets the new value.
 */
#pragma once

#include "platform/graphics/Color.h"

/// The two backgrounds of an input field.
class CReadOnlyColors {
public:
    TColor GetColorNormal() const { return FColorNormal; }
    void SetColorNormal(TColor color)
    {
        FColorNormal = color;
        UpdateColor();
    }
    TColor GetColorReadOnly() const { return FColorReadOnly; }
    void SetColorReadOnly(TColor color)
    {
        FColorReadOnly = color;
        UpdateColor();
    }
    /// The background that the field has now.
    TColor GetColor() const { return LooksReadOnly() ? FColorReadOnly : FColorNormal; }

protected:
    // Not virtual, hence protected: nobody can delete a control through this base.
    ~CReadOnlyColors() = default;
    virtual bool LooksReadOnly() const = 0;
    virtual void UpdateColor() = 0;

private:
    TColor FColorNormal = clWindow;
    TColor FColorReadOnly = clBtnFace;
};
