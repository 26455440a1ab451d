#pragma once

#include <QPixmap>

class QLabel;
class QWidget;

/// The widget style and colours, the same on every desktop: list colours and the grids are chosen for a light theme.
void ApplyProgramLook();
/// Makes Qt's own dialogs and menus speak Ukrainian.
void TranslateStandardDialogs();

/// The program's name in the current language.
QString ProgramTitle();
/// The logos of the data pack; null when the pack lacks them.
QPixmap SmallLogo();
QPixmap LargeLogo();

/// A label in large bold type.
QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& text);
/// A label for what matters less.
QLabel* MakeRemark(QWidget* parent, const QString& name, const QString& text = {});
