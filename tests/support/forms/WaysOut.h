#pragma once

#include "support/forms/Dialogs.h"
#include "support/input/Input.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <string>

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

/// Leaves a changed card by `way` three times, as an operator who is asked whether to lose the typing: No keeps the
/// card open with the typing, so does Esc on the question (a warning whose default is No), and Yes closes it.
inline void ExpectTypingKeptUntilAgreed(CDialogs& dialogs, QDialog& card, const CWayOut& way, const QString& question,
                                        const std::function<bool()>& isKept, const std::string& context)
{
    dialogs.ExpectMessage(question, IDNO);
    way.Close(card);
    ASSERT_TRUE(card.isVisible()) << context;
    EXPECT_TRUE(isKept()) << context;

    dialogs.Expect<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.icon(), QMessageBox::Warning) << context;
        EXPECT_EQ(box.defaultButton()->property("Result").toInt(), IDNO) << context;
        Press(&box, Qt::Key_Escape);
    });
    way.Close(card);
    ASSERT_TRUE(card.isVisible()) << context;
    EXPECT_TRUE(isKept()) << context;

    dialogs.ExpectMessage(question, IDYES);
    way.Close(card);
    EXPECT_FALSE(card.isVisible()) << context;
}
