#pragma once

#include <QPalette>
#include <QProxyStyle>

/// A palette equal to `palette`, in its colours and in what it sets, that is the same object for every equal palette
/// asked for, so that its cache key repeats. Every widget gets a palette object of its own, and one with colours of
/// its own gets a new one at each change; a style that names what it keeps in the pixmap cache by the palette's key
/// would otherwise add names for ever, and the cache keeps each name after it has dropped the picture.
QPalette SharedPalette(const QPalette& palette);

/// A style over another that hands it the shared palette of the same colours for the parts that it may keep in the
/// pixmap cache under its palette's key (arrows, buttons, headers, combo boxes, spin boxes, sliders and scroll bars),
/// and all else as it came.
class CSharedPaletteStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};
