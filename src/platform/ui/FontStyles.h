#pragma once

#include "platform/runtime/Set.h"

#include <QFont>

class QWidget;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

TFontStyles StylesOf(const QFont& font);
/// The font with exactly these styles.
QFont WithStyles(QFont font, TFontStyles styles);
/// The control goes on inheriting its font's family and size.
void SetFontStyles(QWidget* control, TFontStyles styles);
