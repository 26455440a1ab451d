#include "platform/ui/Hints.h"

#include <QToolTip>
#include <QVariant>
#include <QWidget>
#include <limits>

namespace {

constexpr char HintProperty[] = "FullHint";
/// Qt places a tip this far from the point it is given, to keep clear of the pointer.
constexpr QPoint TipOffset(2, 16);

} // namespace

QString GetShortHint(const QString& hint)
{
    return hint.section(u'|', 0, 0);
}

QString GetLongHint(const QString& hint)
{
    return hint.mid(hint.indexOf(u'|') + 1);
}

void SetHint(QWidget* control, const QString& hint)
{
    control->setProperty(HintProperty, hint);
    control->setToolTip(PlainToolTip(GetShortHint(hint)));
    control->setStatusTip(GetLongHint(hint));
}

QString GetHint(const QWidget* control)
{
    const QVariant hint = control->property(HintProperty);
    return hint.isValid() ? hint.toString() : control->toolTip();
}

QString PlainToolTip(const QString& text)
{
    if (!text.contains(u'<') && !text.contains(u"&lt;"))
        return text;
    return "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}

void ShowTextHint(QWidget* control, const QString& text, QPoint position, const QRect& area)
{
    // As markup, because only then does Qt wrap a text that is wider than the screen.
    const bool wide = control->fontMetrics().boundingRect(QRect(), 0, text).width() > 600;
    const QString tip = wide ? "<p style='white-space:pre-wrap'>" + text.toHtmlEscaped() + "</p>" : PlainToolTip(text);
    QToolTip::showText(control->mapToGlobal(position) - TipOffset, tip, control,
                       area.isEmpty() ? control->rect() : area, std::numeric_limits<int>::max());
}

void HideHint()
{
    QToolTip::hideText();
}

void ShowClippedTextHint(QWidget* control, const QString& text, int visibleWidth)
{
    if (visibleWidth >= control->fontMetrics().horizontalAdvance(text) + 2)
        HideHint();
    else
        ShowTextHint(control, text, {0, control->height()});
}
