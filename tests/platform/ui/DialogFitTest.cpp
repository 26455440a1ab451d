/*
 * Checks where dialogs land when they are shown: oversized ones are shrunk, ones past an edge are
 * moved, fitting ones stay, and unplaced ones are centred over the owner. A test first calls
 * KeepStandardDialogsOnScreen, then sizes or places the dialog, shows it and lets Idle process
 * events before it reads the geometry. RoomForClientArea gives the area that the result is
 * measured against.
 */
#include "platform/ui/DialogFit.h"
#include "support/input/Input.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(DialogFit, ADialogLargerThanTheScreenIsCutToItAndBroughtBackOntoIt)
{
    KeepStandardDialogsOnScreen();
    QFileDialog files;
    // Qt's own dialog is needed here, as a native one would not take its geometry from this
    // widget.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QDialog plain;
    new QLineEdit(&plain);
    (new QVBoxLayout(&plain))->addWidget(plain.findChild<QLineEdit*>());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (QDialog* dialog : {static_cast<QDialog*>(&files), &plain}) {
        // The top left corner goes to the middle of the screen at twice its size, so the dialog
        // must both shrink and move.
        dialog->setGeometry(QRect(screen.center(), screen.size() * 2));
        dialog->show();
        Idle();
        const QRect desktop = RoomForClientArea(*dialog);
        const QRect bounds = dialog->geometry();
        EXPECT_LE(bounds.width(), desktop.width()) << dialog->metaObject()->className();
        EXPECT_LE(bounds.height(), desktop.height()) << dialog->metaObject()->className();
        EXPECT_LT(bounds.top(), desktop.center().y()) << "moved back so that its buttons are on the screen";
        EXPECT_LT(bounds.left(), desktop.center().x());
        EXPECT_GE(dialog->width(), dialog->minimumWidth());
        dialog->hide();
    }
}

TEST(DialogFit, ADialogPastTheScreensEdgeComesWhollyBackOntoIt)
{
    KeepStandardDialogsOnScreen();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The 200 by 120 dialog first hangs about 150 pixels past the right edge and 70 past the
    // bottom, then 100 past the left and top.
    for (const QPoint corner : {screen.bottomRight() - QPoint(50, 50), screen.topLeft() - QPoint(100, 100)}) {
        QDialog dialog;
        dialog.setGeometry(QRect(corner, QSize(200, 120)));
        dialog.show();
        Idle();
        const QRect desktop = RoomForClientArea(dialog);
        EXPECT_TRUE(desktop.contains(dialog.geometry()))
            << corner.x() << ',' << corner.y() << " to " << dialog.geometry().x() << ',' << dialog.geometry().y();
        EXPECT_EQ(dialog.size(), QSize(200, 120));
        dialog.hide();
    }
}

TEST(DialogFit, ADialogThatFitsKeepsItsPlace)
{
    KeepStandardDialogsOnScreen();
    QDialog dialog;
    const QRect place(40, 60, 200, 120);
    dialog.setGeometry(place);
    dialog.show();
    Idle();
    EXPECT_EQ(dialog.geometry(), place);
}

TEST(DialogFit, ADialogThatNobodyPlacedIsCentredOverItsOwner)
{
    KeepStandardDialogsOnScreen();
    QWidget owner;
    owner.setGeometry(200, 150, 400, 300);
    owner.show();
    QDialog dialog(&owner);
    // Just the size is set, which leaves the position open.
    dialog.resize(200, 120);
    dialog.show();
    Idle();
    const QPoint offset = dialog.geometry().center() - owner.geometry().center();
    // Both offsets add up here: 10 across and 20 down still pass.
    EXPECT_LE(offset.manhattanLength(), 30) << offset.x() << ',' << offset.y();
}
