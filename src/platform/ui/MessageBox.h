#pragma once

#include <QString>
#include <functional>

/// A message box's style is one set of buttons, one icon and one default button, joined with "|".
constexpr int MB_OK = 0;
constexpr int MB_OKCANCEL = 1;
constexpr int MB_ABORTRETRYIGNORE = 2;
constexpr int MB_YESNOCANCEL = 3;
constexpr int MB_YESNO = 4;
constexpr int MB_RETRYCANCEL = 5;
constexpr int MB_CANCELTRYCONTINUE = 6;

constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;

constexpr int MB_DEFBUTTON1 = 0;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;

/// The button that closed the box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

/// Shows plain text in a QMessageBox named "MessageBox", modally over the application and with the normal cursor.
/// Its buttons are named BtnOk, BtnCancel, BtnYes, BtnNo, BtnAbort, BtnRetry, BtnIgnore, BtnTryAgain and BtnContinue,
/// and carry their ID... number in the property "Result". `translate` gets the English title and captions;
/// a `caption` replaces the title that goes with the icon.
int ShowMessageBox(const QString& text, int style, const std::function<QString(const QString&)>& translate = {},
                   const QString& caption = {});
