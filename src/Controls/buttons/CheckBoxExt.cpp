/*
 * Implements a check box that paints its own indicator and caption, so that the caption can stand
 * on either side, wrap, and stay readable while read-only. A click runs through `nextCheckState`,
 * and the state change reaches `OnClick` by way of Qt's signal; `SetState` mutes that route with
 * `FSettingState` and fires the event itself. The size methods all rest on `SizeForWidth`, which
 * shares `GlyphSpace` and `TextFlags` with `paintEvent`, so a change to either keeps measuring and
 * drawing in step.
 */
#include "Controls/buttons/CheckBoxExt.h"

#include "Controls/common/StateText.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TCheckBoxExt::TCheckBoxExt(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent), CControlEvents(this)
{
    setObjectName(name);
    UpdateSizePolicy();
    ConnectGuarded(this, &QCheckBox::stateChanged, this, [this] {
        if (!FSettingState)
            Notify(OnClick);
    });
}

// Setting the state that the box already has fires nothing. `FReadOnly` is not consulted: it stops
// clicks, not code.
void TCheckBoxExt::SetState(Qt::CheckState state)
{
    if (state == checkState())
        return;
    {
        // The event is fired here rather than from Qt's signal, so that its exceptions reach the caller.
        const CScopedValue setting(FSettingState, true);
        setCheckState(state);
    }
    // The flag is down again by now, so a handler that changes the state through Qt's own setters
    // still gets its event.
    Notify(OnClick);
}

// Qt calls this for a click. With `FAllowGrayed` the cycle is unchecked, grayed, checked,
// unchecked; without it, a box that code has grayed goes to checked.
void TCheckBoxExt::nextCheckState()
{
    if (FReadOnly)
        return;
    if (checkState() == Qt::Unchecked && FAllowGrayed)
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(GetChecked() ? Qt::Unchecked : Qt::Checked);
}

// A grayed box is written as unchecked, because `GetChecked` is true for `Qt::Checked` alone.
QString TCheckBoxExt::GetIniStrings() const
{
    return CheckedStateLine(GetChecked());
}

void TCheckBoxExt::SetIniStrings(const QString& state)
{
    if (const auto checked = CheckedStateValue(state))
        SetChecked(*checked);
}

void TCheckBoxExt::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    update();
}

void TCheckBoxExt::SetOptions(TCheckBoxExtOptions options)
{
    FOptions = options;
    UpdateSizePolicy();
}

void TCheckBoxExt::SetAlignment(TLeftRight alignment)
{
    FAlignment = alignment;
    update();
}

void TCheckBoxExt::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    UpdateSizePolicy();
}

void TCheckBoxExt::UpdateSizePolicy()
{
    QSizePolicy policy(FAutoSize ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Fixed,
                       QSizePolicy::CheckBox);
    if (FOptions.Contains(cheoMultilined)) {
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        // Layouts ask `heightForWidth` only when the policy says so; without this a wrapped
        // caption would not get the height of its lines.
        policy.setHeightForWidth(true);
    }
    setSizePolicy(policy);
    updateGeometry();
    update();
}

int TCheckBoxExt::GlyphSpace() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
           (text().isEmpty() ? 0 : style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this));
}

int TCheckBoxExt::TextFlags() const
{
    return Qt::TextExpandTabs | (FOptions.Contains(cheoMultilined) ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// The 2 pixels leave a margin around the caption. With an indicator of 13, a spacing of 6 and a
// width of 100, the caption may take 100 - 19 - 2 = 79. The room never falls below 1, so a width
// of 0 yields the narrowest wrapping. The font height keeps an empty caption one line high.
QSize TCheckBoxExt::SizeForWidth(int width) const
{
    const QRect room(0, 0, std::max(1, width - GlyphSpace() - 2), QWIDGETSIZE_MAX);
    const QSize caption = fontMetrics().boundingRect(room, TextFlags() | Qt::TextShowMnemonic, text()).size();
    const int glyphHeight = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return {GlyphSpace() + caption.width() + 2, std::max({caption.height(), fontMetrics().height(), glyphHeight}) + 2};
}

QSize TCheckBoxExt::sizeHint() const
{
    return SizeForWidth(maximumWidth());
}

QSize TCheckBoxExt::minimumSizeHint() const
{
    const int height = SizeForWidth(QWIDGETSIZE_MAX).height();
    // Without auto-size the caption may be cut off entirely, and only the indicator's space is
    // kept.
    return {FAutoSize ? SizeForWidth(0).width() : GlyphSpace(), height};
}

int TCheckBoxExt::heightForWidth(int width) const
{
    return SizeForWidth(std::min(width, maximumWidth())).height();
}

bool TCheckBoxExt::hitButton(const QPoint& point) const
{
    // What a layout adds behind the caption is empty space, where a stray click must not change anything.
    return rect().contains(point) && (!FAutoSize || FAlignment == taLeftJustify || point.x() < sizeHint().width());
}

void TCheckBoxExt::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton glyph;
    initStyleOption(&glyph);
    if (FReadOnly) {
        glyph.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
        glyph.palette.setBrush(QPalette::Base, glyph.palette.window());
    }

    const bool captionFirst = FAlignment == taLeftJustify;
    const bool multilined = FOptions.Contains(cheoMultilined);
    const QSize size(style()->pixelMetric(QStyle::PM_IndicatorWidth, &glyph, this),
                     style()->pixelMetric(QStyle::PM_IndicatorHeight, &glyph, this));
    // A wrapped caption starts at the top, so the indicator is centred on its first line: with a
    // font height of 15 and an indicator of 13 it starts at (17 - 13) / 2 = 2.
    const int firstLineHeight = multilined ? fontMetrics().height() + 2 : height();
    glyph.rect = QRect(QPoint(captionFirst ? width() - size.width() : 0, (firstLineHeight - size.height()) / 2), size);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, glyph);

    const QRect room = rect().adjusted(captionFirst ? 1 : GlyphSpace(), 1, captionFirst ? -GlyphSpace() : 0, -1);
    const int flags = TextFlags() | Qt::AlignLeft | (multilined ? Qt::AlignTop : Qt::AlignVCenter) |
                      (FReadOnly && isEnabled() ? 0 : Qt::TextShowMnemonic);
    painter.drawItemText(room, flags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus() && !text().isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(room, flags, text()).adjusted(-1, -1, 1, 1) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
