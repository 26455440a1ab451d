#include "platform/ui/SharedPalette.h"

#include <QStyleOption>
#include <mutex>

namespace {

/// Room for the colour sets that a program shows at once; beyond it the one least recently asked for makes way,
/// which bounds the names that the cache can get however many colours come and go.
constexpr size_t SharedPaletteCount = 64;

bool SameSettings(const QPalette& one, const QPalette& other)
{
    return one.resolveMask() == other.resolveMask() && one == other;
}

/// Draws a copy of the option, of the option's own kind, with the shared palette; false for another kind.
template <class Option, class Draw>
bool DrawCopy(const QStyleOption* option, const Draw& draw)
{
    if (option->type != Option::Type || option->version < Option::Version)
        return false;
    Option copy(*static_cast<const Option*>(option));
    copy.palette = SharedPalette(option->palette);
    draw(&copy);
    return true;
}

/// The kinds of option under which the style draws what it caches: plain parts such as arrows, buttons, tool
/// buttons, headers, combo boxes, spin boxes and sliders or scroll bars. Others, such as the items of a view, are
/// drawn as they came.
template <class Draw>
void DrawShared(const QStyleOption* option, const Draw& draw)
{
    if (!option || !(DrawCopy<QStyleOption>(option, draw) || DrawCopy<QStyleOptionButton>(option, draw) ||
                     DrawCopy<QStyleOptionToolButton>(option, draw) || DrawCopy<QStyleOptionHeaderV2>(option, draw) ||
                     DrawCopy<QStyleOptionHeader>(option, draw) || DrawCopy<QStyleOptionComboBox>(option, draw) ||
                     DrawCopy<QStyleOptionSpinBox>(option, draw) || DrawCopy<QStyleOptionSlider>(option, draw)))
        draw(option);
}

} // namespace

QPalette SharedPalette(const QPalette& palette)
{
    static std::mutex lock;
    static std::vector<QPalette> palettes;
    QPalette shared;
    {
        const std::lock_guard held(lock);
        const auto found = std::find_if(palettes.begin(), palettes.end(),
                                        [&](const QPalette& known) { return SameSettings(known, palette); });
        if (found != palettes.end()) {
            std::rotate(palettes.begin(), found, found + 1);
        } else {
            if (palettes.size() == SharedPaletteCount)
                palettes.pop_back();
            palettes.insert(palettes.begin(), palette);
        }
        shared = palettes.front();
    }
    // The group in use belongs to the palette object, not to the colours that it shares.
    shared.setCurrentColorGroup(palette.currentColorGroup());
    return shared;
}

void CSharedPaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const
{
    DrawShared(option,
               [&](const QStyleOption* shared) { QProxyStyle::drawPrimitive(element, shared, painter, widget); });
}

void CSharedPaletteStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    DrawShared(option, [&](const QStyleOption* shared) { QProxyStyle::drawControl(element, shared, painter, widget); });
}

void CSharedPaletteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const
{
    DrawShared(option, [&](const QStyleOption* shared) {
        QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(shared), painter, widget);
    });
}
