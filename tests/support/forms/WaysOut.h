#pragma once

#include "support/forms/Dialogs.h"
#include "support/input/Input.h"

#include <QDialog>

/// The ways in which an operator closes a card without saving it: by keyboard, the window's close box and the
/// cancel button.
struct CWayOut {
    const char* Name;
    void (*Close)(QDialog& card);
};

inline const CWayOut WaysOut[] = {
    {"Esc", [](QDialog& card) { Press(&card, Qt::Key_Escape); }},
    // What the window manager does for the close box.
    {"close box", [](QDialog& card) { card.close(); }},
    {"Відмова", [](QDialog& card) { ClickButton(card, "BtnCancel"); }},
};
