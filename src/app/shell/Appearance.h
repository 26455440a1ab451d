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

/// Decodes the large logo on a thread of its own from the moment it is made, so that the first window that shows it
/// finds it ready; `LargeLogo()` takes it from there, or decodes it itself when there is no decoder. The picture
/// formats must be registered; waits for the thread when destroyed.
class CLargeLogoDecoder {
public:
    CLargeLogoDecoder();
    ~CLargeLogoDecoder();
    CLargeLogoDecoder(const CLargeLogoDecoder&) = delete;
    CLargeLogoDecoder& operator=(const CLargeLogoDecoder&) = delete;
};

/// A label in large bold type.
QLabel* MakeHeading(QWidget* parent, const QString& name, const QString& text);
/// A label for what matters less.
QLabel* MakeRemark(QWidget* parent, const QString& name, const QString& text = {});
