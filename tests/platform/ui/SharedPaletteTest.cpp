/*
 * Checks that widgets with equal colours are drawn under one palette, whose cache key repeats, so
 * that what a style keeps by that key can be reused. SharedPalette maps a widget's palette to the
 * common one, and CSharedPaletteStyle wraps a style and hands it that palette. CPaletteKeys is the
 * wrapped style that records the keys it receives.
 */
#include "platform/ui/SharedPalette.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QCommonStyle>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOption>

#include <gtest/gtest.h>

namespace {

/// Notes the palette under which each part that a style keeps in the pixmap cache is drawn.
class CPaletteKeys : public QCommonStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelButtonCommand)
            Keys.push_back(option->palette.cacheKey());
        QCommonStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_ComboBox || control == CC_SpinBox || control == CC_Slider)
            Keys.push_back(option->palette.cacheKey());
        // The common style draws no combo box.
        if (control != CC_ComboBox)
            QCommonStyle::drawComplexControl(control, option, painter, widget);
    }

    // Mutable because the drawing methods that fill it are const.
    mutable std::vector<qint64> Keys;
};

} // namespace

TEST(SharedPalette, OneColourGivesOnePaletteWhoseKeyRepeats)
{
    // Fixes the application palette, from which uncoloured widgets take theirs.
    QApplication::setPalette(QPalette(QColor(0xF2F3F5), QColor(0xF2F3F5)));
    QWidget form;
    const auto coloured = [&](TColor background, TColor text) {
        auto* edit = new QWidget(&form);
        SetControlColor(edit, background);
        if (text != clNone)
            SetFontColor(edit, text);
        return edit;
    };
    QWidget* plain = new QWidget(&form);
    QWidget* plainToo = new QWidget(&form);
    QWidget* info = coloured(clInfoBk, clNone);
    QWidget* infoToo = coloured(clInfoBk, clNone);
    QWidget* infoGrey = coloured(clInfoBk, clGray);
    QWidget* face = coloured(clBtnFace, clNone);
    // The key of the shared palette, not of the widget's own, which differs between two plain
    // widgets.
    const auto key = [](const QWidget* widget) { return SharedPalette(widget->palette()).cacheKey(); };

    for (const auto& [one, other] : {std::pair{plain, plainToo}, {info, infoToo}}) {
        EXPECT_NE(one->palette().cacheKey(), other->palette().cacheKey()) << "each widget has a palette of its own";
        EXPECT_EQ(key(one), key(other));
    }
    const std::vector<qint64> distinct = {key(plain), key(info), key(infoGrey), key(face)};
    // A set drops repeats, so an equal size means four different keys; clBtnFace counts apart from
    // a widget with no colour set.
    EXPECT_EQ(std::set(distinct.begin(), distinct.end()).size(), distinct.size());
    for (const QWidget* widget : {plain, info, infoGrey, face}) {
        const QPalette shared = SharedPalette(widget->palette());
        EXPECT_TRUE(shared == widget->palette());
        // Comparing palettes covers the brushes but not the mask of roles set explicitly, which
        // decides what is inherited.
        EXPECT_EQ(shared.resolveMask(), widget->palette().resolveMask());
    }
}

TEST(SharedPalette, TheStyleDrawsWhatItCachesUnderTheSharedPalette)
{
    auto* keys = new CPaletteKeys;
    // Declared before form, so the controls are destroyed while their style still exists.
    CSharedPaletteStyle style(keys);
    QWidget form;
    const auto drawn = [&](QWidget* control, TColor color) {
        control->setParent(&form);
        control->setStyle(&style);
        control->resize(120, 24);
        SetControlColor(control, color);
        // Cleared after the colour is set and just before grab, which paints at once, so the keys
        // come from this drawing.
        keys->Keys.clear();
        control->grab();
        EXPECT_FALSE(keys->Keys.empty()) << control->metaObject()->className();
        return std::set(keys->Keys.begin(), keys->Keys.end());
    };
    const std::function<QWidget*()> kinds[] = {[] { return new QPushButton("OK"); }, [] { return new QComboBox; },
                                               [] { return new QSpinBox; }, [] { return new QSlider(Qt::Horizontal); }};
    for (const auto& make : kinds) {
        const auto first = drawn(make(), clInfoBk), second = drawn(make(), clInfoBk), other = drawn(make(), clAqua);
        EXPECT_EQ(first, second) << "two widgets of one colour";
        EXPECT_NE(first, other);
    }
}
