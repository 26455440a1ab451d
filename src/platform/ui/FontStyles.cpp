/*
 * Converts between a QFont's bold, italic, underline and strike-out flags and a set of them.
 */
#include "platform/ui/FontStyles.h"

#include <QWidget>

TFontStyles StylesOf(const QFont& font)
{
    TFontStyles styles;
    styles.Include(fsBold, font.bold());
    styles.Include(fsItalic, font.italic());
    styles.Include(fsUnderline, font.underline());
    styles.Include(fsStrikeOut, font.strikeOut());
    return styles;
}

QFont WithStyles(QFont font, TFontStyles styles)
{
    font.setBold(styles.Contains(fsBold));
    font.setItalic(styles.Contains(fsItalic));
    font.setUnderline(styles.Contains(fsUnderline));
    font.setStrikeOut(styles.Contains(fsStrikeOut));
    return font;
}

void SetFontStyles(QWidget* control, TFontStyles styles)
{
    // All four flags are set, absent ones to false, so none of them is inherited from the parent
    // any more.
    control->setFont(WithStyles(control->font(), styles));
}
